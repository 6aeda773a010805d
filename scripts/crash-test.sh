#!/usr/bin/env bash
# The crash harness over the built game: kills it with SIGKILL at random
# moments (default 1000 times) and checks its progress and settings after
# each kill (tools/reliability/crash_harness.py says what is checked).
#
#   bash scripts/crash-test.sh            # 1000 kills, about half an hour
#   bash scripts/crash-test.sh 50         # a quick look
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-1000}"
if [ ! -x build/desktop/cryptal ]; then
  cmake --preset werror >/dev/null
  cmake --build build --target cryptal
fi
exec python3 tools/reliability/crash_harness.py --program build/desktop/cryptal --kills "$kills"
