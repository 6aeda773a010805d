#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
# Without a display it says so and runs a short headless demo instead, in a
# temporary data folder (the player's progress is not touched), which
# writes a screenshot.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh --play
cmake --preset release
cmake --build --preset release -j"$(nproc)"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec ./build-release/desktop/cryptal "$@"
fi
echo "No display found: running a short headless demo (screenshot: demo.png)."
exec ./build-release/desktop/cryptal --demo --screenshot demo.png "$@"
