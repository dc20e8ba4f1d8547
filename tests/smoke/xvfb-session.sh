# Shared by the smoke tests (sourced): a private Xvfb display, a work folder, the
# program started in it, waits for windows, and the screenshot check.

work=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The profile of a returning user in $work/data: agreement accepted, language and
# location chosen.
returning_user_profile() {
  mkdir -p "$work/data/Zentavo"
  sqlite3 "$work/data/Zentavo/prefs.rsd" <<'SQL'
CREATE TABLE prefs ( Name TEXT, Value TEXT);
INSERT INTO prefs (Name, Value) VALUES ('UserAgreement2', 'True');
INSERT INTO prefs (Name, Value) VALUES ('ChoseLang', 'True');
INSERT INTO prefs (Name, Value) VALUES ('ChooseLocation', 'True');
SQL
}

# Starts Xvfb on a free display number.
start_display() {
  local display=99
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 1280x800x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
}

# Starts the program with XDG_DATA_HOME=$work/data.
start_program() {
  export XDG_DATA_HOME="$work/data"
  mkdir -p "$XDG_DATA_HOME"
  "$1" >"$work/app.log" 2>&1 &
  app_pid=$!
}

viewable() { xwininfo -name "$1" 2>/dev/null | grep -q "Map State: IsViewable"; }

# Waits up to 30 s for a shown window with exactly that title; fails when the program
# ends first or the window never comes.
wait_for_window() {
  for _ in $(seq 150); do
    if ! kill -0 "$app_pid" 2>/dev/null; then
      echo "the program ended before showing \"$1\":"; cat "$work/app.log"; exit 1
    fi
    if viewable "$1"; then echo "window \"$1\" is shown"; return 0; fi
    sleep 0.2
  done
  echo "no window titled \"$1\" appeared"; xwininfo -root -tree | head -40; cat "$work/app.log"; exit 1
}

# The screen must show more than the bare background: at least $1 distinct colours.
# ZENTAVO_SMOKE_SCREENSHOT=<file> keeps the screenshot.
check_screenshot() {
  sleep 1
  import -display "$DISPLAY" -window root "$work/screen.png"
  local colours
  colours=$(convert "$work/screen.png" -format '%k' info:)
  echo "screenshot has $colours colours"
  [ -n "${ZENTAVO_SMOKE_SCREENSHOT:-}" ] && cp "$work/screen.png" "$ZENTAVO_SMOKE_SCREENSHOT"
  if [ "$colours" -lt "$1" ]; then echo "the screen is blank"; exit 1; fi
  kill -0 "$app_pid" 2>/dev/null || { echo "the program ended"; cat "$work/app.log"; exit 1; }
}
