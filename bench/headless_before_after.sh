#!/usr/bin/env bash
# Headless autoplay speed of two revisions, measured in alternated runs.
#
#   bash bench/headless_before_after.sh [BEFORE] [AFTER] [--frames N] [--rounds R]
#
# Builds `cryptal` of each revision (default: faa1516, the state before the
# idle action loops were skipped, and HEAD) from a clean export in a
# temporary folder, then runs `cryptal --headless --autoplay --frames N`
# (default 200,000) of each in turns, R rounds (default 5), each in a fresh
# data folder on tmpfs (/dev/shm when there is one), and prints every run's
# speed in x real time (the wall clock from start to exit, the program's
# start and end included), the load average, and the medians with their
# ratio. Nothing in the working tree is touched.
set -euo pipefail

before=faa1516
after=HEAD
frames=200000
rounds=5
positional=()
while [ $# -gt 0 ]; do
    case "$1" in
        --frames) frames=$2; shift 2 ;;
        --rounds) rounds=$2; shift 2 ;;
        *) positional+=("$1"); shift ;;
    esac
done
[ ${#positional[@]} -ge 1 ] && before=${positional[0]}
[ ${#positional[@]} -ge 2 ] && after=${positional[1]}

repo=$(git -C "$(dirname "$0")" rev-parse --show-toplevel)
work=$(mktemp -d "${TMPDIR:-/tmp}/cryptal-before-after.XXXXXX")
data_root=/dev/shm
[ -d "$data_root" ] && [ -w "$data_root" ] || data_root=$work
trap 'rm -rf "$work"' EXIT
jobs=$(( $(nproc) / 2 ))
[ "$jobs" -gt 8 ] && jobs=8
[ "$jobs" -lt 1 ] && jobs=1

build() {  # revision, folder
    local rev=$1 dir=$2
    mkdir -p "$dir"
    git -C "$repo" archive "$rev" | tar -x -C "$dir"
    cmake -S "$dir" -B "$dir/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCRYPTAL_TESTS=OFF -DCRYPTAL_BENCH=OFF > "$dir/configure.log" 2>&1
    cmake --build "$dir/build" -j"$jobs" --target cryptal > "$dir/build.log" 2>&1 ||
        { echo "building $rev failed: $dir/build.log" >&2; tail -20 "$dir/build.log" >&2; exit 1; }
}

speed() {  # program -> x real time of one run
    local data
    data=$(mktemp -d "$data_root/cryptal-speed.XXXXXX")
    local start end
    start=$(date +%s.%N)
    "$1" --headless --autoplay --frames "$frames" --seed 1 --services http://127.0.0.1:9 \
        --data-dir "$data" > /dev/null 2>&1
    end=$(date +%s.%N)
    rm -rf "$data"
    awk -v n="$frames" -v s="$start" -v e="$end" 'BEGIN { printf "%.0f", n / 60 / (e - s) }'
}

median() { tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

echo "building $before and $after ..."
build "$before" "$work/before"
build "$after" "$work/after"
b_list="" a_list=""
for round in $(seq 1 "$rounds"); do
    b=$(speed "$work/before/build/desktop/cryptal")
    a=$(speed "$work/after/build/desktop/cryptal")
    b_list="$b_list $b" a_list="$a_list $a"
    echo "round $round: before $b x, after $a x real time (load average $(cut -d' ' -f1-3 /proc/loadavg))"
done
b_med=$(echo $b_list | median)
a_med=$(echo $a_list | median)
awk -v b="$b_med" -v a="$a_med" -v n="$frames" -v bf="$before" -v af="$after" 'BEGIN {
    printf "headless autoplay speed over %d frames, median: before (%s) %d x, after (%s) %d x real time: after / before %.2f\n", n, bf, b, af, a, a / b }'
