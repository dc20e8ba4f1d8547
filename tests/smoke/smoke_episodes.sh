#!/usr/bin/env bash
# Starts the real program under Xvfb on a profile whose channel directory holds one
# featured channel with a list feed on a local feed site (openssl's file server, with a
# certificate the program is told to trust), chooses the channel in the home view with
# a click, and checks on a screenshot that the episode list shows the episodes' red
# thumbnails.
set -euo pipefail
program=${1:?usage: smoke_episodes.sh <path to zentavo>}
main_title="Zentavo - Displaying Featured and Favorite channels while the main channel list loads"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"

# The feed site: a page of three episodes and their pictures, over https on loopback.
site="$work/site"
mkdir -p "$site"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
  -subj /CN=127.0.0.1 -addext "subjectAltName=IP:127.0.0.1" 2>/dev/null
port=$((20000 + RANDOM % 20000))
base="https://127.0.0.1:$port"
{
  echo "<rss><channel><title>Smoke site</title>"
  for i in 1 2 3; do
    echo "<item><title>Episode $i</title><link>/v/$i.mp4</link><description>About episode $i</description>"
    echo "<enclosure url=\"$base/p$i.jpg\" type=\"image/jpeg\"/></item>"
    convert -size 160x120 xc:red "$site/p$i.jpg"
  done
  echo "</channel></rss>"
} >"$site/feed.rss"
(cd "$site" && exec openssl s_server -quiet -WWW -accept "127.0.0.1:$port" \
  -cert "$work/cert.pem" -key "$work/key.pem" >"$work/site.log" 2>&1) &
site_pid=$!
trap 'kill $site_pid 2>/dev/null || true; cleanup' EXIT
export SSL_CERT_FILE="$work/cert.pem"

# A returning user whose channel database (the running version's) holds one channel.
returning_user_profile
single_channel_directory "$program" "Smoke Channel" "$base/feed.rss" 1 Smoke
sqlite3 "$db" <<SQL
DELETE FROM tblData;
INSERT INTO tblData VALUES ('smoke_nameIdent', 'item=item|tag=title|tagvalue=');
INSERT INTO tblData VALUES ('smoke_fileIdent', 'item=item|tag=link|tagvalue=');
INSERT INTO tblData VALUES ('smoke_descrIdent', 'item=item|tag=description|tagvalue=');
INSERT INTO tblData VALUES ('smoke_imageIdent', 'item=item|tag=enclosure|var=url');
INSERT INTO tblData VALUES ('smoke_videoURL', '');
SQL

start_display
start_program "$program"
wait_for_window "$main_title"
sleep 2

# The home view lists the featured channel in the first row of the channel list.
window=$(xdotool search --onlyvisible --name "^Zentavo" | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || true
eval "$(xdotool getwindowgeometry --shell "$window")"
# The row sits under the toolbar, the letter bar, the search field and the headings.
found=0
for y in 150 170 190 210 230 250; do
  xdotool mousemove --window "$window" 60 "$y" click 1
  sleep 3
  import -display "$DISPLAY" -window root "$work/screen.png"
  red=$(convert "$work/screen.png" -fuzz 15% -fill black +opaque red -fill white -opaque red \
        -format '%[fx:int(mean*w*h)]' info:)
  if [ "$red" -gt 15000 ]; then found=1; break; fi
done
[ -n "${ZENTAVO_SMOKE_SCREENSHOT:-}" ] && cp "$work/screen.png" "$ZENTAVO_SMOKE_SCREENSHOT"
kill -0 "$app_pid" 2>/dev/null || { echo "the program ended"; cat "$work/app.log"; exit 1; }
echo "red thumbnail pixels on the screen: ${red:-0}"
if [ "$found" -ne 1 ]; then echo "the episode list shows no thumbnails"; cat "$work/app.log"; exit 1; fi
echo "the chosen channel's episodes are shown with their thumbnails"
