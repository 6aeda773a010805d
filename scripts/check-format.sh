#!/usr/bin/env bash
# Checks that the project's own C++ sources (.h and .cpp) follow the
# committed .clang-format. Build folders (build, build-*) and .git are
# skipped. Prints each file that would change and a count; exits 1 when
# any would. Run from anywhere; pass files to check only those.
#
#   scripts/check-format.sh            # the whole tree
#   scripts/check-format.sh engine/scene/Node.cpp
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null 2>&1; then
  echo "check-format: clang-format is not installed (apt-get install clang-format)" >&2
  exit 2
fi

if [ "$#" -gt 0 ]; then
  files=("$@")
else
  mapfile -d '' files < <(find . \( -name .git -o -name 'build' -o -name 'build-*' \) -prune \
      -o -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
fi

# Most of clang-format's time is its start, so it reads 50 files at a
# time, on every core; a batch that fails is read again file by file, to
# name the files.
check_batch() {
  clang-format --dry-run --Werror "$@" >/dev/null 2>&1 && return 0
  for file in "$@"; do
    clang-format --dry-run --Werror "$file" >/dev/null 2>&1 || echo "${file#./}"
  done
}
export -f check_batch
unformatted=()
if [ ${#files[@]} -gt 0 ]; then
  mapfile -t unformatted < <(printf '%s\0' "${files[@]}" |
                             xargs -0 -n 50 -P "$(nproc)" bash -c 'check_batch "$@"' _ | sort)
fi
flagged=${#unformatted[@]}
[ "$flagged" -eq 0 ] || printf '%s\n' "${unformatted[@]}"

echo "check-format: ${flagged} of ${#files[@]} files need clang-format"
[ "$flagged" -eq 0 ]
