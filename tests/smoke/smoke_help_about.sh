#!/usr/bin/env bash
# Starts the real program under Xvfb for a returning user, opens Help from its menu
# shortcut and About from the Help menu, and checks that each window shows what it
# must: the help page with its table of contents (and Esc closes it after a click in
# the page), the about window with the version.
set -euo pipefail
program=${1:?usage: smoke_help_about.sh <path to zentavo>}
main_title="Zentavo - Displaying Featured and Favorite channels while the main channel list loads"
source "$(dirname "$0")/xvfb-session.sh"

returning_user_profile

start_display
# The Windows style lets the keyboard reach the menu bar with Alt.
export QT_STYLE_OVERRIDE=windows
start_program "$program"
wait_for_window "$main_title"
main=$(xdotool search --name "^$main_title\$" | head -1)

# Help: its shortcut in the main window.
xdotool windowfocus "$main"; sleep 0.3; xdotool key F1
wait_for_window "Help"
# The page is shown from memory: the table of contents is drawn, no page file is written.
for _ in $(seq 25); do
  shoot_window "Help"
  [ "$(convert "$work/window.png" -crop 300x120+0+0 +repage -format '%k' info:)" -ge 200 ] && break
done
check_window 600 400 300
check_region "table of contents" 300 120 0 0 200 2000
[ ! -e "$work/data/Zentavo/temphelp.html" ] || { echo "Help wrote a page file"; exit 1; }
# A click in the page gives it the keyboard; Esc closes Help all the same.
help=$(xdotool search --onlyvisible --name "^Help\$" | head -1)
read -r hx hy < <(window_origin "$help")
xdotool mousemove $((hx + 300)) $((hy + 300)) click 1; sleep 0.5
xdotool key Escape
for _ in $(seq 25); do viewable "Help" || break; sleep 0.2; done
viewable "Help" && { echo "Esc did not close Help after a click in its page"; exit 1; }
echo "Esc closed Help after a click in its page"

# About: the menu bar by keyboard, the last menu (Help), its second item.
xdotool windowfocus "$main"; sleep 0.3
for k in alt Left Down Down Return; do xdotool key "$k"; sleep 0.4; done
# The hidden splash and the loaded main window bear the program's name too: look among shown windows only.
about=
for _ in $(seq 100); do
  about=$(xdotool search --onlyvisible --name "^Zentavo\$" | grep -vx "$main" | head -1) && [ -n "$about" ] && break
  sleep 0.2
done
[ -n "$about" ] || { echo "the about window did not appear"; exit 1; }
echo "the about window is shown"
shoot_window "$about"
check_window 501 232 3000
check_region "banner" 501 73 0 0 2000 1000
check_region "version row" 460 20 10 77 100 100
