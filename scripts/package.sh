#!/usr/bin/env bash
# Installs what building the game needs, makes the release build and packs
# it: build-release/cryptal_VERSION_ARCH.deb (for apt install) and
# build-release/cryptal-VERSION-Linux.tar.gz (runs from wherever it is
# unpacked: bin/cryptal).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --play
cmake --preset release
cmake --build --preset release -j"$(nproc)"
(cd build-release && cpack)
ls -1 build-release/cryptal_*.deb build-release/cryptal-*.tar.gz
