#!/usr/bin/env bash
# Soak: the game plays itself for one simulated hour (216,000 frames at
# 1/60 s), headless, on a strong progress (tools/reliability/Soak.cpp), twice:
#
#   1. in the AddressSanitizer and LeakSanitizer build: any sanitizer report,
#      or a leak at the exit, ends the soak with a failure;
#   2. in the optimised build (werror preset): the resident memory when a
#      run reaches rows 100, 1,000 and 3,000 and every 20,000 frames. (The
#      sanitizer build's own figures climb by its quarantine of freed memory,
#      256 MB, whatever the game does, and only then level off.)
#
# The test run has a short version (ctest -R Soak).
#
#   bash scripts/soak.sh [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-216000}"
cmake --preset asan >/dev/null
cmake --build build-asan --target soak
cmake --preset werror >/dev/null
cmake --build build --target soak
errors="$(mktemp)"
trap 'rm -f "$errors"' EXIT
start=$(date +%s)
status=0
echo "== in the sanitizer build"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  build-asan/tools/reliability/soak "$frames" 2>"$errors" | grep -v "successfully$" || status=$?
if grep -q "ERROR: \(Address\|Leak\)Sanitizer\|runtime error:" "$errors"; then
  grep -m 20 "ERROR\|runtime error\|SUMMARY" "$errors"
  status=1
fi
echo "soak in the sanitizer build: exit status $status after $(( $(date +%s) - start )) s"
echo "== in the optimised build, for the memory"
build/tools/reliability/soak "$frames" 2>/dev/null | grep -v "successfully$" || status=$?
exit "$status"
