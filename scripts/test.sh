#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything
# (warnings as errors) and runs every test; then the same tests again under
# AddressSanitizer and UBSan. The configurations are the presets of
# CMakePresets.json: werror (build/) and asan (build-asan/).
# CRYPTAL_SKIP_SANITIZE=1 stops after the first.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc)
# A few tests more than cores: some of them wait (on a server that never
# answers, the built program, a child process), and on two cores such a
# wait would leave a core idle.
test_jobs=$((jobs + 2))

bash scripts/check-format.sh

cmake --preset werror
cmake --build --preset werror -j"$jobs"
ctest --preset werror -j"$test_jobs"

if [ "${CRYPTAL_SKIP_SANITIZE:-0}" != "1" ]; then
  cmake --preset asan
  cmake --build --preset asan -j"$jobs"
  ctest --preset asan -j"$test_jobs"
fi
