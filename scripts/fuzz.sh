#!/usr/bin/env bash
# Fuzzing: builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer
# and UBSan (the "fuzz" preset, in build-fuzz/) and runs each for a bounded
# time. Each target's corpus (build-fuzz/corpus/TARGET, kept between runs)
# starts from the project's own copies of the test corpora: the JSONTestSuite
# files of tests/data/json for the two service answers, fuzz/seeds/ for the
# rest. A finding (a crash, a sanitizer report or a broken property) stops
# its target and is kept as build-fuzz/findings/TARGET/crash-*; the last
# lines give each target's executions and findings. Not part of the test run.
#
#   bash scripts/fuzz.sh [SECONDS]     # per target, default 60
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/setup.sh --fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
export CRYPTAL_ASSET_DIR="$PWD/build-fuzz/assets"
# The targets write small files in a temporary folder: keep them off the disk.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

declare -A seeds=(
  [crossmarketing_answers]=tests/data/json
  [consent_answer]=tests/data/json
  [input_script]=fuzz/seeds/input_script
  [settings]=fuzz/seeds/settings
  [picture_cache_name]=fuzz/seeds/picture_names
)
summary=()
failed=0
for target in crossmarketing_answers consent_answer input_script settings picture_cache_name; do
  corpus="build-fuzz/corpus/$target"
  findings="build-fuzz/findings/$target"
  mkdir -p "$corpus" "$findings"
  find "${seeds[$target]}" -type f -exec cp -n {} "$corpus/" \;
  log="build-fuzz/fuzz_$target.log"
  status=0
  "build-fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -close_fd_mask=1 -rss_limit_mb=4096 -artifact_prefix="$findings/" "$corpus" \
    >"$log" 2>&1 || status=$?
  runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
  found=$(find "$findings" -type f | wc -l)
  [ "$status" -ne 0 ] && failed=1
  summary+=("$target: ${runs:-?} executions, $(ls "$corpus" | wc -l) inputs in the corpus, $found findings (exit status $status)")
done
printf '%s\n' "${summary[@]}"
exit "$failed"
