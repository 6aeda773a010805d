#!/usr/bin/env bash
# Checks what a new user meets: clones the committed HEAD of this checkout
# into an empty temporary folder, with nothing beside it, and runs the test
# command there. Uncommitted changes are not part of the check. The clone is
# removed afterwards unless KEEP_CLONE=1.
set -euo pipefail
cd "$(dirname "$0")/.."

scratch=$(mktemp -d -t cryptal-fresh-XXXXXX)  # under $TMPDIR, else the system's temporary folder
cleanup() { [ "${KEEP_CLONE:-0}" = "1" ] || rm -rf "$scratch"; }
trap cleanup EXIT

git clone --quiet --no-hardlinks "$(pwd)" "$scratch/cryptal"
echo "fresh clone of $(git rev-parse --short HEAD) in $scratch/cryptal"
bash "$scratch/cryptal/scripts/test.sh"
