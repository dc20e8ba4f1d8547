#!/usr/bin/env bash
# Starts the real program under Xvfb on a 1024 x 768 screen, smaller than the main
# window's design size (1120 x 740): the main window opens inside the screen, its menu
# bar and first toolbar buttons drawn at its left edge. Then the toolbar's Update (the
# directory service unreachable) brings up the progress window, centred on the main
# window and inside the screen as well. Last, in Spanish, whose toolbar captions need more
# than the screen's width, the main window still keeps to the screen.
set -euo pipefail
program=${1:?usage: smoke_small_screen.sh <path to zentavo>}
main_title="Zentavo - Displaying Featured and Favorite channels while the main channel list loads"
source "$(dirname "$0")/xvfb-session.sh"

# Nothing listens there: the update fails at once and its window stays to say so.
export ZENTAVO_SERVICE_BASE=http://127.0.0.1:9

returning_user_profile
start_display 1024x768
start_program "$program"
wait_for_window "$main_title"
main_id=$(xdotool search --onlyvisible --name "^${main_title}\$" | head -1)

# The frame of the window with that number: sets fx, fy, fw and fh.
frame_of() {
  local info
  info=$(xwininfo -id "$1")
  fx=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  fy=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  fw=$(sed -n 's/.*Width: *//p' <<<"$info")
  fh=$(sed -n 's/.*Height: *//p' <<<"$info")
}
# The window $1 (a name for the messages) lies inside the screen.
check_inside_screen() {
  echo "$1: ${fw}x${fh} at ($fx, $fy) on a ${screen_w}x${screen_h} screen"
  if [ "$fx" -lt 0 ] || [ "$fy" -lt 0 ] || [ $((fx + fw)) -gt "$screen_w" ] || [ $((fy + fh)) -gt "$screen_h" ]; then
    echo "$1 does not fit the screen"; exit 1
  fi
}

frame_of "$main_id"
check_inside_screen "the main window"
shoot_window "$((main_id))"
check_window 840 560 400
# The File menu and the first toolbar buttons, at the window's left edge.
check_region "menu bar and first buttons" 200 90 0 0 100 300

# The first channel-list load gives the window its plain title back and enables Update.
wait_for_first_load "$main_id"
read -r wx wy < <(window_origin "$main_id")
update_button=(674 42)
xdotool mousemove $((wx + update_button[0])) $((wy + update_button[1])) click 1
for _ in $(seq 50); do viewable "Update" && break; sleep 0.2; done
viewable "Update" || { echo "the toolbar's Update did not bring up the progress window"; cat "$work/app.log"; exit 1; }
frame_of "$(xdotool search --onlyvisible --name '^Update$' | head -1)"
check_inside_screen "the progress window"
ux=$((fx + fw / 2)) uy=$((fy + fh / 2))
frame_of "$main_id"
mx=$((fx + fw / 2)) my=$((fy + fh / 2))
echo "the progress window's middle ($ux, $uy), the main window's ($mx, $my)"
if [ $((ux - mx)) -gt 2 ] || [ $((mx - ux)) -gt 2 ] || [ $((uy - my)) -gt 2 ] || [ $((my - uy)) -gt 2 ]; then
  echo "the progress window is not centred on the main window"; exit 1
fi
kill -0 "$app_pid" 2>/dev/null || { echo "the program ended"; cat "$work/app.log"; exit 1; }

# In Spanish: the toolbar's last buttons go to its overflow, the window keeps to the screen.
kill "$app_pid"; wait "$app_pid" 2>/dev/null || true
rm -rf "$work/data"
returning_user_profile "Spanish - Español"
es_title="Zentavo - Mostrando los canales destacados y favoritos mientras se carga la lista de canales"
start_program "$program"
wait_for_window "$es_title"
main_id=$(xdotool search --onlyvisible --name "^${es_title}\$" | head -1)
wait_for_first_load "$main_id"
frame_of "$main_id"
check_inside_screen "the main window in Spanish"
kill -0 "$app_pid" 2>/dev/null || { echo "the program ended"; cat "$work/app.log"; exit 1; }
