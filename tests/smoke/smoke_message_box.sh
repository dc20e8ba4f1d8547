#!/usr/bin/env bash
# Starts the real program under Xvfb with a preference store that cannot be read, so that
# its first window is the message box saying so, and checks that the box bears the
# program's name as its title and closes with the keyboard.
set -euo pipefail
program=${1:?usage: smoke_message_box.sh <path to zentavo>}
source "$(dirname "$0")/xvfb-session.sh"

mkdir -p "$work/data/Zentavo"
echo "this is not a preference database" >"$work/data/Zentavo/prefs.rsd"

start_display
start_program "$program"
box=
for _ in $(seq 150); do
  kill -0 "$app_pid" 2>/dev/null || { echo "the program ended"; cat "$work/app.log"; exit 1; }
  box=$(xdotool search --onlyvisible --name "^Zentavo\$" 2>/dev/null | head -1) && [ -n "$box" ] && break
  sleep 0.2
done
if [ -z "$box" ]; then
  echo "no window titled \"Zentavo\" appeared"; xwininfo -root -tree | head -40; cat "$work/app.log"; exit 1
fi
# The box, not a window of the program's: a dialog, the only window shown.
xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q "_NET_WM_WINDOW_TYPE_DIALOG" ||
  { echo "the window titled \"Zentavo\" is no dialog"; xprop -id "$box"; exit 1; }
[ "$(xdotool search --onlyvisible --name "." 2>/dev/null | wc -l)" -eq 1 ] ||
  { echo "more than the box is shown"; xwininfo -root -tree | head -40; exit 1; }
echo "the message box is titled \"Zentavo\""

# Answered with Return, the start goes on to the user agreement (the store was made anew).
xdotool windowfocus "$box"; sleep 0.3; xdotool key Return
for _ in $(seq 100); do
  xwininfo -id "$box" 2>/dev/null | grep -q "IsViewable" || break
  sleep 0.2
done
if xwininfo -id "$box" 2>/dev/null | grep -q "IsViewable"; then echo "the box did not close"; exit 1; fi
echo "the box closed with the keyboard"
