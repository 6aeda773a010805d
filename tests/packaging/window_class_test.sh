#!/usr/bin/env bash
# The game's window as the desktop sees it, under a virtual display: its
# class is the desktop entry's StartupWMClass (so the desktop shows the
# entry's name and icon for it), and it carries its own icon.
#   window_class_test.sh PROGRAM DESKTOP_ENTRY   (it runs itself again inside the display)
set -euo pipefail
program=$1
entry=$2
for tool in xvfb-run xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: run scripts/setup.sh"; exit 1; }
done
class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ -n "$class" ] || { echo "no StartupWMClass in $entry"; exit 1; }
data=$(mktemp -d)  # one per run of the script: the outer one's stays empty
trap 'rm -rf "$data"' EXIT

# Inside the display: start the game, find its window by class, read its icon.
lookAtTheWindow() {
  env -u SDL_VIDEODRIVER -u CRYPTAL_ASSET_DIR SDL_AUDIODRIVER=dummy "$program" --frames 100000 --country US --data-dir "$data" \
    >/dev/null 2>"$data/stderr.txt" &
  local game=$!
  local window
  window=$(timeout 60 xdotool search --sync --classname "$class" | head -1) || true
  local icon=""
  # The icon comes just after the window: look again for a while.
  for _ in $(seq 100); do
    [ -n "$window" ] || break
    icon=$(xprop -id "$window" _NET_WM_ICON | head -c 200) || true  # head may cut xprop short
    case "$icon" in *"Icon ("*) break ;; esac
    sleep 0.1
  done
  kill -TERM "$game"
  wait "$game" || true
  [ -n "$window" ] || { echo "no window of class $class"; cat "$data/stderr.txt"; return 1; }
  case "$icon" in
    *"Icon ("*) echo "window $window of class $class with its icon" ;;
    *) echo "the window has no icon: $icon"; return 1 ;;
  esac
}
if [ "${3:-}" = "--inside" ]; then
  lookAtTheWindow
else
  xvfb-run -a -s "-screen 0 1280x1280x24" bash "$0" "$program" "$entry" --inside
fi
