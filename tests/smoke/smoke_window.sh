#!/usr/bin/env bash
# Starts the real program under Xvfb with a fresh profile, waits for its first window
# (the user agreement, titled with the program's name) to appear, checks that it is
# drawn (its banner picture, the agreement's text, the check box and buttons), then
# ends it.
set -euo pipefail
program=${1:?usage: smoke_window.sh <path to zentavo>}
source "$(dirname "$0")/xvfb-session.sh"

start_display
start_program "$program"
wait_for_window "Zentavo"
shoot_window "Zentavo"
check_window 541 417 2000
check_region "banner" 501 73 20 14 1000 100
check_region "agreement text" 480 200 24 104 50 3000
check_region "check box and buttons" 501 70 20 335 50 300
