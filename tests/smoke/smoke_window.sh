#!/usr/bin/env bash
# Starts the real program under Xvfb with a fresh profile, waits for its first window
# (the user agreement, titled with the program's name) to appear, checks that a
# screenshot of the screen is not blank, then ends it.
set -euo pipefail
program=${1:?usage: smoke_window.sh <path to zentavo>}
expect_title=${2:-Zentavo}
# Fewest distinct colours a screenshot must hold: 1 is the bare root window.
min_colours=${3:-50}

work=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

export DISPLAY=":$display" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb
mkdir -p "$XDG_DATA_HOME"
"$program" >"$work/app.log" 2>&1 &
app_pid=$!

found=""
for _ in $(seq 150); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "the program ended before showing a window:"; cat "$work/app.log"; exit 1
  fi
  if xwininfo -root -tree 2>/dev/null | grep -F "\"$expect_title\"" >/dev/null; then found=1; break; fi
  sleep 0.2
done
if [ -z "$found" ]; then
  echo "no window titled \"$expect_title\" appeared"; xwininfo -root -tree | head -40; cat "$work/app.log"; exit 1
fi
echo "window \"$expect_title\" is shown"

# The screen must show more than the bare background: count distinct colours.
sleep 1
import -display "$DISPLAY" -window root "$work/screen.png"
colours=$(convert "$work/screen.png" -format '%k' info:)
echo "screenshot has $colours colours"
if [ "$colours" -lt "$min_colours" ]; then echo "the screen is blank"; exit 1; fi
[ -n "${ZENTAVO_SMOKE_SCREENSHOT:-}" ] && cp "$work/screen.png" "$ZENTAVO_SMOKE_SCREENSHOT"
exit 0
