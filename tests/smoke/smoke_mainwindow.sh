#!/usr/bin/env bash
# Starts the real program under Xvfb with a profile that has accepted the agreement and
# chosen a language and a location, sees the splash, then the main window, checks
# that a screenshot of the screen is not blank (toolbar icons, lists), then ends it.
# ZENTAVO_SMOKE_SCREENSHOT=<file> keeps the screenshot.
set -euo pipefail
program=${1:?usage: smoke_mainwindow.sh <path to zentavo>}
expect_title=${2:-Zentavo - Displaying Featured and Favorite channels while the main channel list loads}
# Fewest distinct colours a screenshot must hold: 1 is the bare root window.
min_colours=${3:-200}

work=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The profile of a returning user.
mkdir -p "$work/data/Zentavo"
sqlite3 "$work/data/Zentavo/prefs.rsd" <<'SQL'
CREATE TABLE prefs ( Name TEXT, Value TEXT);
INSERT INTO prefs (Name, Value) VALUES ('UserAgreement2', 'True');
INSERT INTO prefs (Name, Value) VALUES ('ChoseLang', 'True');
INSERT INTO prefs (Name, Value) VALUES ('ChooseLocation', 'True');
SQL

# A free display number.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done

export DISPLAY=":$display" XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb
"$program" >"$work/app.log" 2>&1 &
app_pid=$!

viewable() { xwininfo -name "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }

# First the splash, titled with the program's name, alone on the screen.
found=""
for _ in $(seq 100); do
  if viewable "Zentavo"; then found=1; break; fi
  sleep 0.1
done
if [ -z "$found" ]; then
  echo "the splash window did not appear"; xwininfo -root -tree | head -40; cat "$work/app.log"; exit 1
fi
if viewable "$expect_title"; then echo "the main window came with the splash, not after it"; exit 1; fi
echo "splash is shown"

# The splash stays 3 s; then the main window appears.
found=""
for _ in $(seq 150); do
  if ! kill -0 "$app_pid" 2>/dev/null; then
    echo "the program ended before showing its main window:"; cat "$work/app.log"; exit 1
  fi
  if xwininfo -root -tree 2>/dev/null | grep -F "\"$expect_title\"" >/dev/null; then found=1; break; fi
  sleep 0.2
done
if [ -z "$found" ]; then
  echo "no window titled \"$expect_title\" appeared"; xwininfo -root -tree | head -40; cat "$work/app.log"; exit 1
fi
echo "main window is shown"
sleep 0.5
if viewable "Zentavo"; then echo "the splash is still shown beside the main window"; exit 1; fi

# The databases of the profile were made by the main window's Open.
ls "$work/data/Zentavo/"TV*.DAT "$work/data/Zentavo/USER.DAT" >/dev/null

# The screen must show the window's contents: count distinct colours.
sleep 1
import -display "$DISPLAY" -window root "$work/screen.png"
colours=$(convert "$work/screen.png" -format '%k' info:)
echo "screenshot has $colours colours"
[ -n "${ZENTAVO_SMOKE_SCREENSHOT:-}" ] && cp "$work/screen.png" "$ZENTAVO_SMOKE_SCREENSHOT"
if [ "$colours" -lt "$min_colours" ]; then echo "the screen is blank"; exit 1; fi
kill -0 "$app_pid" 2>/dev/null || { echo "the program ended"; cat "$work/app.log"; exit 1; }
exit 0
