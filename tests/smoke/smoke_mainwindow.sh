#!/usr/bin/env bash
# Starts the real program under Xvfb with a profile that has accepted the agreement and
# chosen a language and a location, sees the splash, then the main window, checks
# that it is drawn (menus, toolbar icons, letter bar, list headings), then ends it.
set -euo pipefail
program=${1:?usage: smoke_mainwindow.sh <path to zentavo>}
main_title="Zentavo - Displaying Featured and Favorite channels while the main channel list loads"
source "$(dirname "$0")/xvfb-session.sh"

returning_user_profile

start_display
start_program "$program"

# First the splash, titled with the program's name, alone on the screen; the main
# window follows after its 3 s.
wait_for_window "Zentavo"
splash=$(xwininfo -name "Zentavo" | awk '/Window id:/ {print $4}')
if viewable "$main_title"; then echo "the main window came with the splash, not after it"; exit 1; fi
wait_for_window "$main_title"
# Once its list has loaded the main window is titled "Zentavo" too: windows by number.
main=$(xwininfo -name "$main_title" | awk '/Window id:/ {print $4}')
sleep 0.5
if xwininfo -id "$splash" 2>/dev/null | grep -q "Map State: IsViewable"; then
  echo "the splash is still shown beside the main window"; exit 1
fi

# The databases of the profile were made by the main window's Open.
ls "$work/data/Zentavo/"TV*.DAT "$work/data/Zentavo/USER.DAT" >/dev/null

shoot_window "$((main))"
check_window 840 560 400
check_region "menu bar and toolbar" 800 90 0 0 150 400
check_region "letter bar" 780 20 8 97 50 300
check_region "list headings" 430 18 8 140 50 300
