#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need
# (with --fuzz, also what scripts/fuzz.sh needs). Safe to run again: it
# installs only what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format python3
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libx11-dev libsqlite3-dev sqlite3 rapidjson-dev libcurl4-openssl-dev libpng-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libcairo2-dev libmp3lame-dev lame
  fonts-noto-core fonts-dejavu-core fonts-roboto-unhinted
  openjdk-17-jdk-headless
  xvfb xauth xdotool imagemagick
  # Tests only: the simulator's shard test runs its slices through GNU parallel.
  parallel
  # Benchmarks only: bench/engine_draw measures SFML beside the engine.
  libsfml-dev
)

# scripts/fuzz.sh only (setup.sh --fuzz): clang with libFuzzer's runtime.
if [ "${1:-}" = "--fuzz" ]; then
  PACKAGES+=(clang libclang-rt-14-dev)
fi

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
