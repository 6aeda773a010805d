#!/usr/bin/env bash
# Soak: the game plays itself for one simulated hour (216,000 frames at
# 1/60 s) in the AddressSanitizer and LeakSanitizer build, headless, on a
# strong progress (tools/reliability/Soak.cpp). It prints the resident memory
# when a run reaches rows 100, 1,000 and 3,000 and every 20,000 frames; any
# sanitizer report, or a leak at the exit, ends it with a failure. The test
# run has a short version (ctest -R Soak).
#
#   bash scripts/soak.sh [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-216000}"
cmake --preset asan >/dev/null
cmake --build build-asan --target soak
errors="$(mktemp)"
trap 'rm -f "$errors"' EXIT
start=$(date +%s)
status=0
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  build-asan/tools/reliability/soak "$frames" 2>"$errors" | grep -v "successfully$" || status=$?
if grep -q "ERROR: \(Address\|Leak\)Sanitizer\|runtime error:" "$errors"; then
  grep -m 20 "ERROR\|runtime error\|SUMMARY" "$errors"
  status=1
fi
echo "soak in the sanitizer build: exit status $status after $(( $(date +%s) - start )) s"
exit "$status"
