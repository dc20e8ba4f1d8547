#!/usr/bin/env bash
# Starts the real program under Xvfb with a fresh profile, waits for its first window
# (the user agreement, titled with the program's name) to appear, checks that a
# screenshot of the screen is not blank, then ends it.
set -euo pipefail
program=${1:?usage: smoke_window.sh <path to zentavo>}
source "$(dirname "$0")/xvfb-session.sh"

start_display
start_program "$program"
wait_for_window "Zentavo"
check_screenshot 50
