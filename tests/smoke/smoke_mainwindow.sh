#!/usr/bin/env bash
# Starts the real program under Xvfb with a profile that has accepted the agreement and
# chosen a language and a location, sees the splash, then the main window, checks
# that a screenshot of the screen is not blank (toolbar icons, lists), then ends it.
set -euo pipefail
program=${1:?usage: smoke_mainwindow.sh <path to zentavo>}
main_title="Zentavo - Displaying Featured and Favorite channels while the main channel list loads"
source "$(dirname "$0")/xvfb-session.sh"

# The profile of a returning user.
returning_user_profile

start_display
start_program "$program"

# First the splash, titled with the program's name, alone on the screen; the main
# window follows after its 3 s.
wait_for_window "Zentavo"
if viewable "$main_title"; then echo "the main window came with the splash, not after it"; exit 1; fi
wait_for_window "$main_title"
sleep 0.5
if viewable "Zentavo"; then echo "the splash is still shown beside the main window"; exit 1; fi

# The databases of the profile were made by the main window's Open.
ls "$work/data/Zentavo/"TV*.DAT "$work/data/Zentavo/USER.DAT" >/dev/null

check_screenshot 200
