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

# The channel database of the running version ($1 the program) in $work/data: the
# seed directory's, with its channels replaced by one featured channel named $2 that
# has one feed at $3 ($4: 1 for a list feed, its definitions' name in $5, else 0 and
# "" for a direct one). Sets db to its path.
single_channel_directory() {
  local version
  version=$(sed -n 's/^project(Zentavo VERSION \([0-9]*\)\.\([0-9]*\).*/\1.\2/p' \
    "$(dirname "${BASH_SOURCE[0]}")/../../CMakeLists.txt")
  mkdir -p "$work/data/Zentavo"
  db="$work/data/Zentavo/TV$version.DAT"
  cp "$(dirname "$1")/../Resources/TV.txt" "$db"
  sqlite3 "$db" <<SQL
DELETE FROM tblChannels; DELETE FROM tblFeeds;
INSERT INTO tblChannels (channel_id, channel_name, channel_type, channel_language, channel_favorites,
  channel_rating, channel_adddate, channel_featured, channel_category, channel_notes, channel_votes,
  channel_image, channel_offline, channel_favorite, channel_myrating)
  VALUES (1, '$2', 'TV', 'English', 0, 0, '2024-01-01 00:00:00', 1, 'News', 'Local', 0, '', 0, 0, 0);
INSERT INTO tblFeeds (feed_id, channel_id, feed_url, feed_source, feed_offline, feed_video, feed_web,
  feed_embed, feed_list, feed_list_ident, feed_locale, feed_noembed)
  VALUES (1, 1, '$3', 'Smoke', 0, 1, 0, 0, $4, '$5', 'All', 0);
SQL
}

# Starts Xvfb on a free display number, with a screen of $1 ("1024x768"; 1280x800 when
# not given). Sets screen_w and screen_h.
start_display() {
  local display=99 size=${1:-1280x800}
  screen_w=${size%x*} screen_h=${size#*x}
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
  Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
  export DISPLAY=":$display" QT_QPA_PLATFORM=xcb
}

# The preference store of a returning user: agreement accepted, language and location
# chosen; $1, when given, is the chosen language's name.
returning_user_profile() {
  mkdir -p "$work/data/Zentavo"
  {
    echo "CREATE TABLE prefs ( Name TEXT, Value TEXT);"
    for name in UserAgreement2 ChoseLang ChooseLocation; do
      echo "INSERT INTO prefs (Name, Value) VALUES ('$name', 'True');"
    done
    if [ -n "${1:-}" ]; then echo "INSERT INTO prefs (Name, Value) VALUES ('Language', '$1');"; fi
  } | sqlite3 "$work/data/Zentavo/prefs.rsd"
}

# Starts the program with XDG_DATA_HOME=$work/data.
start_program() {
  export XDG_DATA_HOME="$work/data"
  mkdir -p "$XDG_DATA_HOME"
  "$1" >"$work/app.log" 2>&1 &
  app_pid=$!
}

# Waits up to 20 s for the main window $1 (a window id) to have its plain title back,
# which it gets once the first channel-list load has ended; fails saying so otherwise.
wait_for_first_load() {
  for _ in $(seq 100); do
    [ "$(xdotool getwindowname "$1")" = "Zentavo" ] && return 0
    sleep 0.2
  done
  echo "the first channel-list load never ended"; cat "$work/app.log"; exit 1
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

# Takes a screenshot of the screen (ZENTAVO_SMOKE_SCREENSHOT=<file> keeps it) and cuts
# out the shown window with that title: sets win_w, win_h and the file $work/window.png.
shoot_window() {
  sleep 1
  import -display "$DISPLAY" -window root "$work/screen.png"
  [ -n "${ZENTAVO_SMOKE_SCREENSHOT:-}" ] && cp "$work/screen.png" "$ZENTAVO_SMOKE_SCREENSHOT"
  local info x y
  # A window by its title, or by its number (for titles that a hidden window shares).
  if [[ "$1" =~ ^[0-9]+$ ]]; then info=$(xwininfo -id "$1"); else info=$(xwininfo -name "$1"); fi
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  win_w=$(sed -n 's/.*Width: *//p' <<<"$info")
  win_h=$(sed -n 's/.*Height: *//p' <<<"$info")
  convert "$work/screen.png" -crop "${win_w}x${win_h}+${x}+${y}" +repage "$work/window.png"
  kill -0 "$app_pid" 2>/dev/null || { echo "the program ended"; cat "$work/app.log"; exit 1; }
}

# The window is at least $1 x $2 pixels and its picture holds at least $3 distinct
# colours (a drawn window with its pictures and anti-aliased text; an empty or
# half-drawn one has a handful).
check_window() {
  local colours
  colours=$(convert "$work/window.png" -format '%k' info:)
  echo "window ${win_w}x${win_h}, $colours colours"
  if [ "$win_w" -lt "$1" ] || [ "$win_h" -lt "$2" ]; then echo "the window is smaller than ${1}x${2}"; exit 1; fi
  if [ "$colours" -lt "$3" ]; then echo "the window is (nearly) blank"; exit 1; fi
}

# The region $2 x $3 at ($4, $5) of the window, named $1, holds at least $6 distinct
# colours and at least $7 dark pixels (text, lines, picture detail).
check_region() {
  local colours dark
  colours=$(convert "$work/window.png" -crop "${2}x${3}+${4}+${5}" +repage -format '%k' info:)
  dark=$(convert "$work/window.png" -crop "${2}x${3}+${4}+${5}" +repage -colorspace Gray \
    -threshold 50% -format '%[fx:round(w*h*(1-mean))]' info:)
  echo "$1: $colours colours, $dark dark pixels"
  if [ "$colours" -lt "$6" ] || [ "$dark" -lt "$7" ]; then echo "$1 is not drawn"; exit 1; fi
}

# The origin of the window with that number on the screen: "x y".
window_origin() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} END {print x, y}'
}

# The rows the main window's channel list shows, the window's origin at ($wx, $wy):
# text lines in its name column (its design layout, the fonts the project installs),
# counted on a screenshot as runs of pixel rows with ink.
listed_rows() {
  import -display "$DISPLAY" -window root "$work/shot.png"
  convert "$work/shot.png" -crop "260x520+$((wx + 12))+$((wy + 168))" +repage -colorspace Gray \
    -resize '1x520!' -depth 8 txt:- |
    awk -F'[(),]' 'NR > 1 { ink = ($4 + 0) < 250; if (ink && !inrun) runs++; inrun = ink } END { print runs + 0 }'
}
