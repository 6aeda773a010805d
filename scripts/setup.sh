#!/usr/bin/env bash
# Installs the Debian packages the project needs. Safe to run again: it
# installs only what is missing.
#   setup.sh          everything: building, playing, the tests and benchmarks
#   setup.sh --play   only what building, playing and packaging the game need
#   setup.sh --fuzz   everything, and what scripts/fuzz.sh needs
set -euo pipefail

# Building and playing the game, and making its packages (scripts/play.sh,
# scripts/package.sh).
PLAY_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libx11-dev libsqlite3-dev rapidjson-dev libcurl4-openssl-dev libpng-dev
  # The asset generator: drawing, MP3 encoding, and the fonts it copies and draws with.
  libcairo2-dev libmp3lame-dev
  fonts-noto-core fonts-dejavu-core fonts-roboto-unhinted
  # The manual page, written from --help at build time.
  help2man
)

# The tests, the benchmarks and the checks on top of that.
TEST_PACKAGES=(
  clang-format python3 sqlite3 lame
  # The JNI layer of the bridge to the phone's Java layer, and its tests' JVM.
  openjdk-17-jdk-headless
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick
  # The checks of the desktop entry, the AppStream metadata and the package.
  desktop-file-utils appstream lintian
  # The simulator's shard test runs its slices through GNU parallel.
  parallel
  # Benchmarks only: bench/engine_draw measures SFML beside the engine.
  libsfml-dev
)

PACKAGES=("${PLAY_PACKAGES[@]}")
case "${1:-}" in
  --play) ;;
  --fuzz) PACKAGES+=("${TEST_PACKAGES[@]}" clang libclang-rt-14-dev) ;;  # clang with libFuzzer's runtime
  "") PACKAGES+=("${TEST_PACKAGES[@]}") ;;
  *) echo "usage: $0 [--play | --fuzz]" >&2; exit 2 ;;
esac

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
