#!/usr/bin/env bash
# The Debian package as a user meets it: CPack builds it from this build
# folder's install rules, lintian finds no error in it, and the game runs
# headless from the package unpacked into an empty folder (the program, its
# private library and its asset tree, nothing of the build tree).
#   deb_package_test.sh BUILD_DIR
set -euo pipefail
build=$1
for tool in cpack dpkg-deb lintian; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup.sh"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/out/cryptal_*.deb)

lintian --no-tag-display-limit "$deb" >"$work/lintian.txt" 2>&1 || true
if grep -q '^E:' "$work/lintian.txt"; then
  echo "lintian finds errors in the package:"; cat "$work/lintian.txt"; exit 1
fi

dpkg-deb -x "$deb" "$work/root"
program="$work/root/usr/games/cryptal"
env -u CRYPTAL_ASSET_DIR "$program" --version | head -1 | grep -qx 'cryptal [0-9.]*' ||
  { echo "--version of the unpacked program:"; "$program" --version; exit 1; }
# The game core comes from the package's private folder, not the build's.
ldd "$program" | grep 'libgamecore.so =>' | grep -q "$work/root/usr/games/../lib/cryptal/" ||
  { echo "the unpacked program does not load its own game core:"; ldd "$program"; exit 1; }
env -u CRYPTAL_ASSET_DIR SDL_AUDIODRIVER=dummy "$program" --headless --frames 420 --seed 3 \
  --country US --data-dir "$work/data" --screenshot "$work/shot.png" >/dev/null 2>"$work/stderr.txt" ||
  { echo "the unpacked game failed:"; cat "$work/stderr.txt"; exit 1; }
if grep -q 'not found\|cannot' "$work/stderr.txt"; then
  echo "the unpacked game missed files:"; cat "$work/stderr.txt"; exit 1
fi
[ "$(head -c 4 "$work/shot.png" | tail -c 3)" = "PNG" ] || { echo "no screenshot"; exit 1; }
[ -s "$work/data/GameData.sqlite" ] || { echo "no progress written"; exit 1; }
echo "package $(basename "$deb"): lintian clean of errors, plays unpacked"
