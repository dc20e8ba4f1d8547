#!/usr/bin/env bash
# Starts the real program under Xvfb with the profile of a returning user and the seed
# directory (the channel database the main window installs), then drives the channel list as a user would: "All Content" with the letter
# "All" lists the seed's channels, the letter "N" fewer, a typed search the matching
# ones. Rows are counted on screenshots (text lines in the name column) and compared
# with what the seed database holds.
set -euo pipefail
program=${1:?usage: smoke_channellist.sh <path to zentavo>}
main_title="Zentavo - Displaying Featured and Favorite channels while the main channel list loads"
source "$(dirname "$0")/xvfb-session.sh"

mkdir -p "$work/data/Zentavo"
sqlite3 "$work/data/Zentavo/prefs.rsd" <<'SQL'
CREATE TABLE prefs ( Name TEXT, Value TEXT);
INSERT INTO prefs (Name, Value) VALUES ('UserAgreement2', 'True');
INSERT INTO prefs (Name, Value) VALUES ('ChoseLang', 'True');
INSERT INTO prefs (Name, Value) VALUES ('ChooseLocation', 'True');
SQL

start_display
start_program "$program"
wait_for_window "$main_title"
window=$(xwininfo -name "$main_title" | awk '/Window id:/ {print $4}')
sleep 2 # the home view and the first load behind it

# Positions inside the main window (its design layout, the fonts the project installs).
read -r wx wy < <(window_origin "$window")
click() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; sleep 1.5; }
all_content=(98 42)
letter() { click $((21 + 28 * $1)) 98; } # segment index: 0 "A" ... 26 "#", 27 "All"
search_field=(300 124)

db="$work/data/Zentavo/TV1.0.DAT"
listable="exists (select 1 from tblFeeds f where f.channel_id = c.channel_id and not f.feed_offline) and not c.channel_offline"
expect_all=$(sqlite3 "$db" "select count(*) from tblChannels c where $listable")
expect_letter=$(sqlite3 "$db" "select count(*) from tblChannels c where channel_name like 'N%' and $listable")
expect_search=$(sqlite3 "$db" "select count(*) from tblChannels c where (channel_name like '%radio%' or channel_category like '%radio%' or channel_language like '%radio%' or channel_notes like '%radio%') and $listable")

click "${all_content[@]}"
# The letter in force from the start, "A", is shown chosen: its segment is drawn unlike
# the others (sampled beside the letters, at the same place in each segment).
import -display "$DISPLAY" -window root "$work/shot.png"
segment_colour() { convert "$work/shot.png" -format "%[pixel:p{$((wx + 11 + 28 * $1)),$((wy + 98))}]" info:; }
echo "letter bar: A $(segment_colour 0), B $(segment_colour 1), C $(segment_colour 2)"
[ "$(segment_colour 0)" != "$(segment_colour 1)" ] && [ "$(segment_colour 1)" = "$(segment_colour 2)" ] ||
  { echo "the letter bar does not show the letter in force"; exit 1; }
letter 27
rows=$(listed_rows)
echo "All Content, letter All: $rows rows (seed: $expect_all)"
[ "$rows" -eq "$expect_all" ] || { echo "the list does not show the seed's channels"; exit 1; }

letter 13
rows=$(listed_rows)
echo "letter N: $rows rows (seed: $expect_letter)"
[ "$rows" -eq "$expect_letter" ] && [ "$rows" -lt "$expect_all" ] || { echo "the letter did not narrow the list"; exit 1; }

click "${search_field[@]}"
xdotool type --delay 30 radio
xdotool key Return
sleep 1.5
rows=$(listed_rows)
echo "search \"radio\": $rows rows (seed: $expect_search)"
[ "$rows" -eq "$expect_search" ] || { echo "the search did not list the matching channels"; exit 1; }

# The title is the program's alone once a load has ended; the window is drawn.
xwininfo -id "$window" | grep -q '"Zentavo"$' || { echo "the title was not restored"; exit 1; }
[ -n "${ZENTAVO_SMOKE_SCREENSHOT:-}" ] && cp "$work/shot.png" "$ZENTAVO_SMOKE_SCREENSHOT"
colours=$(convert "$work/shot.png" -format '%k' info:)
echo "screenshot has $colours colours"
[ "$colours" -ge 200 ] || { echo "the screen is blank"; exit 1; }
kill -0 "$app_pid" 2>/dev/null || { echo "the program ended"; cat "$work/app.log"; exit 1; }
