#!/usr/bin/env bash
# The real program under Xvfb, pointed at a local directory service: the toolbar's
# Update brings up the progress window, its counters move from 0 to the directory's
# counts, the channel database then holds the served channels, and the channel list
# shows them.
set -euo pipefail
program=${1:?usage: smoke_update.sh <path to zentavo>}
main_title="Zentavo - Displaying Featured and Favorite channels while the main channel list loads"
channels=20000
source "$(dirname "$0")/xvfb-session.sh"

# The local service: the update test's own serving mode.
service_bin="$(dirname "$program")/tst_DirectoryUpdate"
QT_QPA_PLATFORM=offscreen TST_SERVE_DIRECTORY=$channels TST_SERVE_DIRECTORY_ADDRESS="$work/service" \
  "$service_bin" >"$work/service.log" 2>&1 &
service_pid=$!
trap 'kill "$service_pid" 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do [ -s "$work/service" ] && break; sleep 0.1; done
[ -s "$work/service" ] || { echo "the local service did not start"; cat "$work/service.log"; exit 1; }
export ZENTAVO_SERVICE_BASE
ZENTAVO_SERVICE_BASE=$(cat "$work/service")

returning_user_profile

start_display
start_program "$program"
wait_for_window "$main_title"
main_id=$(xdotool search --onlyvisible --name "^${main_title}\$" | head -1)

# The toolbar's commands are enabled once the first channel-list load has ended, which
# gives the window its plain title back.
wait_for_first_load "$main_id"

# Positions inside the main window (its design layout, the fonts the project installs).
read -r wx wy < <(window_origin "$main_id")
click() { xdotool mousemove $((wx + $1)) $((wy + $2)) click 1; }
update_button=(674 42)
all_content=(98 42)
letter_all=(777 98)
search_field=(300 124)

click "${update_button[@]}"
for _ in $(seq 50); do viewable "Update" && break; sleep 0.2; done
viewable "Update" || { echo "the toolbar's Update did not bring up the progress window"; cat "$work/app.log"; exit 1; }
echo "the progress window came up from the toolbar"

update_id=$(xdotool search --onlyvisible --name '^Update$' | head -1)
import -display "$DISPLAY" -window "$update_id" "$work/update-early.png"

# The update ends with every channel in the channel database.
db=$(ls "$work/data/Zentavo/"TV*.DAT | head -1)
for _ in $(seq 300); do
  n=$(sqlite3 "$db" "select count(*) from tblChannels where channel_name like 'Channel % round 1'" 2>/dev/null || echo 0)
  [ "$n" = "$channels" ] && [ -n "$(sqlite3 "$db" "select value from tblData where name='UpdateDate'" 2>/dev/null)" ] && break
  sleep 0.2
done
echo "channels stored: $n"
[ "$n" = "$channels" ] || { echo "the update did not store the served channels"; cat "$work/app.log"; exit 1; }
sleep 0.5
viewable "Update" || { echo "the progress window is gone after the update"; exit 1; }
import -display "$DISPLAY" -window "$update_id" "$work/update-late.png"
[ -n "${ZENTAVO_SMOKE_SCREENSHOT:-}" ] && cp "$work/update-late.png" "$ZENTAVO_SMOKE_SCREENSHOT"
difference=$(compare -metric AE "$work/update-early.png" "$work/update-late.png" null: 2>&1 || true)
echo "pixels changed in the progress window: $difference"
[ "${difference%% *}" != "0" ] || { echo "the counters did not move"; exit 1; }
kill -0 "$app_pid" 2>/dev/null || { echo "the program ended"; cat "$work/app.log"; exit 1; }

# The progress window's Close button ends it; the channel list then shows the new
# channels: a search for some of their names in All Content lists as many rows as the
# database holds for it (the seed directory has none of them).
read -r ux uy < <(window_origin "$update_id")
xdotool mousemove $((ux + 213)) $((uy + 212)) click 1
for _ in $(seq 50); do viewable "Update" || break; sleep 0.2; done
! viewable "Update" || { echo "the progress window's Close button did not close it"; exit 1; }
listable="exists (select 1 from tblFeeds f where f.channel_id = c.channel_id and not f.feed_offline) and not c.channel_offline"
typed="Channel 1999"
expect=$(sqlite3 "$db" "select count(*) from tblChannels c where (channel_name like '%$typed%' or channel_category like '%$typed%' or channel_language like '%$typed%' or channel_notes like '%$typed%') and $listable")
[ "$expect" -gt 1 ] || { echo "the database holds no channels named \"$typed\""; exit 1; }
click "${all_content[@]}"
sleep 1
click "${letter_all[@]}"
sleep 1
click "${search_field[@]}"
xdotool type --delay 30 "$typed"
xdotool key Return
for _ in $(seq 100); do
  rows=$(listed_rows)
  [ "$rows" -eq "$expect" ] && break
  sleep 0.3
done
[ -n "${ZENTAVO_SMOKE_SCREENSHOT:-}" ] && cp "$work/shot.png" "$ZENTAVO_SMOKE_SCREENSHOT"
echo "search \"$typed\": $rows rows (database: $expect)"
[ "$rows" -eq "$expect" ] || { echo "the channel list does not show the new channels"; cat "$work/app.log"; exit 1; }
kill -0 "$app_pid" 2>/dev/null || { echo "the program ended"; cat "$work/app.log"; exit 1; }
