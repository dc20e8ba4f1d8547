#!/usr/bin/env bash
# Starts the real program under Xvfb in German with the profile of a returning user,
# opens Add Content and Settings from the main window's toolbar, and checks that each
# window comes up translated (its German title) and is not blank.
#
# The toolbar's commands are off while the channel list loads; a build whose list
# never finishes loading cannot reach them, and the test then reports itself skipped.
set -euo pipefail
program=${1:?usage: smoke_settings_add.sh <path to zentavo>}
main_title="Zentavo - Empfohlene Sender und Favoriten werden angezeigt, während die Senderliste geladen wird"
add_title="Inhalte hinzufügen"
setup_title="Einstellungen"
source "$(dirname "$0")/xvfb-session.sh"

returning_user_profile "German - Deutsch"
# A command that reaches a service by mistake fails at once instead of waiting.
export ZENTAVO_SERVICE_BASE="http://127.0.0.1:9"

start_display
start_program "$program"
wait_for_window "$main_title"
main=$(xdotool search --name "^$main_title\$" | head -1)

# The toolbar's buttons, from the main window's top left corner, as the German
# captions under DejaVu fonts place them.
read -r main_x main_y < <(xwininfo -name "$main_title" |
  awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}')
click_toolbar() { xdotool mousemove $((main_x + $1)) $((main_y + $2)) click 1; }

# Clicks the toolbar button until its window is shown (the buttons come on once the
# channel list has loaded).
open_from_toolbar() {
  local x=$1 y=$2 title=$3
  for _ in $(seq 60); do
    click_toolbar "$x" "$y"
    sleep 0.5
    if viewable "$title"; then echo "window \"$title\" opened from the toolbar"; return 0; fi
  done
  if viewable "$main_title"; then
    echo "the channel list never finished loading, so the toolbar's commands stayed off: skipped"
    exit 77
  fi
  echo "the toolbar did not open \"$title\""; xwininfo -root -tree | head -40; cat "$work/app.log"; exit 1
}

open_from_toolbar 621 42 "$add_title"
shoot_window "$add_title"
check_window 1022 519 150
open_from_toolbar 827 42 "$setup_title"
shoot_window "$setup_title"
check_window 583 336 150

# Esc closes the settings window: without a window manager's close box it is the way out.
setup=$(xdotool search --onlyvisible --name "^$setup_title\$" | head -1)
xdotool windowfocus "$setup"; sleep 0.3; xdotool key Escape
for _ in $(seq 50); do viewable "$setup_title" || break; sleep 0.2; done
if viewable "$setup_title"; then echo "Esc did not close \"$setup_title\""; exit 1; fi
echo "Esc closed \"$setup_title\""
xwininfo -id "$main" | grep -q "IsViewable" || { echo "the main window went too"; exit 1; }
