#!/usr/bin/env bash
# Soak: the game plays itself for one simulated hour (216,000 frames at
# 1/60 s) in the AddressSanitizer and LeakSanitizer build, headless. Any
# sanitizer report ends it with a failure; its resident memory is printed
# every 20 seconds of real time, so a climb shows.
#
#   bash scripts/soak.sh [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-216000}"
cmake --preset asan >/dev/null
cmake --build build-asan --target cryptal
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
start=$(date +%s)
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=halt_on_error=1 \
  build-asan/desktop/cryptal --headless --autoplay --seed 1 --frames "$frames" --country US \
  --data-dir "$data" >/dev/null 2>"$data/stderr.txt" &
game=$!
while kill -0 "$game" 2>/dev/null; do
  sleep 20
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$game/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "after $(( $(date +%s) - start )) s: resident memory ${rss} kB"
done
status=0
wait "$game" || status=$?
if grep -q "ERROR: \(Address\|Leak\)Sanitizer\|runtime error:" "$data/stderr.txt"; then
  grep -m 20 "ERROR\|runtime error" "$data/stderr.txt"
  status=1
fi
echo "soak of $frames frames: exit status $status in $(( $(date +%s) - start )) s"
exit "$status"
