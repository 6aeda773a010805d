#!/usr/bin/env bash
# The crash harness over the built game and its purchase and box driver:
# kills them with SIGKILL at random moments (default 1000 times) and checks
# the progress and settings after each kill (tools/reliability/crash_harness.py
# says what is checked). The test run has an eight-kill version
# (ctest -R CrashHarness).
#
#   bash scripts/crash-test.sh            # 1000 kills, about twenty minutes
#   bash scripts/crash-test.sh 50         # a quick look
set -euo pipefail
cd "$(dirname "$0")/.."
kills="${1:-1000}"
cmake --preset werror >/dev/null
cmake --build build --target cryptal crash_driver
exec python3 tools/reliability/crash_harness.py --program build/desktop/cryptal \
  --driver build/tools/reliability/crash_driver --kills "$kills"
