#!/usr/bin/env bash
# Starts the real program under Xvfb with a directory of 50,000 channels (one in fifty
# featured) and checks, as a user would see it, that the status line at start speaks of
# the home view on screen (its count, not the full list's loading behind it), and that a
# search typed on that home view lists its results and the status line counts them.
# The status line is read from screenshots by OCR; rows are counted as in the channel
# list's own smoke test.
set -euo pipefail
program=${1:?usage: smoke_home_search.sh <path to zentavo>}
main_title="Zentavo - Displaying Featured and Favorite channels while the main channel list loads"
source "$(dirname "$0")/xvfb-session.sh"
command -v tesseract >/dev/null || { echo "tesseract (OCR) is not installed: tools/install-deps"; exit 77; }

returning_user_profile
# The seed's database with its channels replaced: 49,993 generated ones, of which one in
# fifty is featured, and seven that a search for "Zebra" finds; one feed each.
single_channel_directory "$program" "Placeholder" "http://media.example/0" 0 ""
sqlite3 "$db" <<'SQL'
DELETE FROM tblChannels; DELETE FROM tblFeeds;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 50000)
INSERT INTO tblChannels (channel_id, channel_name, channel_type, channel_language, channel_favorites,
  channel_rating, channel_adddate, channel_featured, channel_category, channel_notes, channel_votes,
  channel_image, channel_offline, channel_favorite, channel_myrating)
  SELECT i, CASE WHEN i > 49993 THEN 'Zebra Radio ' || (i - 49993)
                 ELSE char(65 + i % 25) || 'channel ' || i END,
         'TV', 'English', 0, 0, '2024-01-01 00:00:00', i % 50 = 0, 'News', 'Programme notes', 0, '', 0, 0, 0
  FROM n;
INSERT INTO tblFeeds (feed_id, channel_id, feed_url, feed_source, feed_offline, feed_video, feed_web,
  feed_embed, feed_list, feed_list_ident, feed_locale, feed_noembed)
  SELECT channel_id, channel_id, 'http://media.example/' || channel_id, 'Smoke', 0, 1, 0, 0, 0, '', 'All', 0
  FROM tblChannels;
SQL
featured=$(sqlite3 "$db" "select count(*) from tblChannels where channel_featured")
found=$(sqlite3 "$db" "select count(*) from tblChannels where channel_name like '%zebra%'")
echo "directory: $(sqlite3 "$db" "select count(*) from tblChannels") channels, $featured featured, $found named Zebra"

start_display
start_program "$program"
wait_for_window "$main_title"
window=$(xwininfo -name "$main_title" | awk '/Window id:/ {print $4}')
read -r wx wy < <(window_origin "$window")
read -r ww wh < <(xwininfo -id "$window" | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')

# The status line, read by OCR from the bottom left of the window (enlarged, in black
# and white, as one line of text).
status_line() {
  import -display "$DISPLAY" -window root "$work/status.png"
  convert "$work/status.png" -crop "500x22+$((wx + 4))+$((wy + wh - 26))" +repage -colorspace Gray \
    -resize 400% -threshold 60% "$work/status-big.png"
  tesseract "$work/status-big.png" - --psm 7 2>/dev/null | tr -s ' \n' ' ' | sed 's/ *$//'
}
# Waits up to 60 s for the status line to read $1 exactly.
wait_for_status() {
  local text=""
  for _ in $(seq 120); do
    text=$(status_line)
    [ "$text" = "$1" ] && { echo "status line: \"$text\""; return 0; }
    kill -0 "$app_pid" 2>/dev/null || { echo "the program ended"; cat "$work/app.log"; exit 1; }
    sleep 0.5
  done
  echo "the status line reads \"$text\", not \"$1\""; cp "$work/status.png" "${ZENTAVO_SMOKE_SCREENSHOT:-/dev/null}" 2>/dev/null || true
  exit 1
}

# At start: the home view and its count, once the full list has loaded behind it (the
# title then is the program's alone).
wait_for_status "Loaded $featured Channels"
for _ in $(seq 120); do xwininfo -id "$window" | grep -q '"Zentavo"$' && break; sleep 0.5; done
xwininfo -id "$window" | grep -q '"Zentavo"$' || { echo "the first load did not end"; exit 1; }
wait_for_status "Loaded $featured Channels"

# A search typed on the home view: its results are listed and counted.
xdotool mousemove $((wx + 300)) $((wy + 124)) click 1
xdotool type --delay 30 Zebra
xdotool key Return
wait_for_status "Loaded $found Channels"
rows=$(listed_rows)
echo "search \"Zebra\" on the home view: $rows rows (directory: $found)"
[ "$rows" -eq "$found" ] || { echo "the search's results are not listed"; exit 1; }
kill -0 "$app_pid" 2>/dev/null || { echo "the program ended"; cat "$work/app.log"; exit 1; }
