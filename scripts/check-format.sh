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

flagged=0
for file in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "${file#./}"
    flagged=$((flagged + 1))
  fi
done

echo "check-format: ${flagged} of ${#files[@]} files need clang-format"
[ "$flagged" -eq 0 ]
