#!/usr/bin/env bash
# Starts the real program under Xvfb for a returning user, opens Help from its menu
# shortcut and About from the Help menu, and checks that each window shows what it
# must: the help page with its table of contents, the about window with the version.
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
# The page file holds the page shown: a table of contents linking to chapters.
for _ in $(seq 50); do [ -s "$work/data/Zentavo/temphelp.html" ] && break; sleep 0.2; done
grep -q "Table of Contents" "$work/data/Zentavo/temphelp.html"
grep -q "<a href='#" "$work/data/Zentavo/temphelp.html"
shoot_window "Help"
check_window 600 400 300
check_region "table of contents" 300 120 0 0 200 2000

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
