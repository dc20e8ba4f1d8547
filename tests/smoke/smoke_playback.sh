#!/usr/bin/env bash
# Starts the real program under Xvfb, twice, on a profile whose channel directory holds
# one featured channel, and plays its feed from a local media site that answers ranges:
# first a direct movie feed (a Motion-JPEG movie made here, under an address ending
# ".mp4"), which goes to the movie player; then an embed feed whose code, blanks and
# all, holds a WebM video element, which goes to the web player's embed page. Each time
# it chooses the channel in the home view, clicks its episode's play symbol, and checks
# that the player comes up with the channel's name as its title, that its pictures
# change as it plays, and that the site was asked for the media; Esc closes the player.
# The movie is played twice: between the two an Esc goes down in the player and comes
# up outside the program, which must not close the second player.
set -euo pipefail
program=${1:?usage: smoke_playback.sh <path to zentavo>}
main_title="Zentavo - Displaying Featured and Favorite channels while the main channel list loads"
here=$(cd "$(dirname "$0")" && pwd)
source "$here/xvfb-session.sh"

# The media site: a movie of ten colourful pictures in turn, 20 s long, as a Motion-JPEG
# AVI and as a WebM video.
site="$work/site"
mkdir -p "$site"
for i in $(seq 10); do convert -size 320x240 -seed "$i" plasma:fractal -quality 80 "$work/f$i.jpg"; done
python3 "$here/media_site.py" avi "$site/movie.mp4" 10 200 "$work"/f{1..10}.jpg
echo video/x-msvideo >"$site/movie.mp4.type"
gst-launch-1.0 -q multifilesrc location="$work/f%d.jpg" start-index=1 stop-index=10 loop=true num-buffers=200 \
  caps=image/jpeg,framerate=10/1 ! jpegdec ! videoconvert ! vp8enc deadline=1 ! webmmux \
  ! filesink location="$site/clip.webm"
echo video/webm >"$site/clip.webm.type"
python3 "$here/media_site.py" serve "$site" "$work/port" 2>"$work/site.log" &
site_pid=$!
trap 'kill $site_pid 2>/dev/null || true; cleanup' EXIT
for _ in $(seq 100); do [ -s "$work/port" ] && break; sleep 0.1; done
[ -s "$work/port" ] || { echo "the media site did not start"; cat "$work/site.log"; exit 1; }
base="http://127.0.0.1:$(cat "$work/port")"
# The directory is on this machine too: its embed pages may then reach this machine.
export ZENTAVO_SERVICE_BASE="$base"

returning_user_profile
start_display

# Positions inside the main window (its design layout, the fonts the project installs):
# the home view's first row, and the play symbol of the episode list's first row once
# the channel is chosen.
channel_row=(60 168)
play_symbol=(600 385)
symbol_drawn() {
  import -display "$DISPLAY" -window root "$work/screen.png"
  local ink
  ink=$(convert "$work/screen.png" -crop "24x24+$((wx + play_symbol[0] - 12))+$((wy + play_symbol[1] - 12))" +repage \
    -colorspace Gray -threshold 75% -format '%[fx:round(w*h*(1-mean))]' info:)
  [ "$ink" -ge 40 ]
}

# Plays the one channel of the directory: $1 its name, $2 the media the site must be
# asked for. The directory is written beforehand.
play_channel() {
  local channel=$1 media=$2
  start_program "$program"
  wait_for_window "$main_title"
  window=$(xdotool search --onlyvisible --name "^Zentavo" | head -1)
  read -r wx wy < <(window_origin "$window")
  # The channel list fills in a moment after the window shows: the click is repeated
  # until the episode list shows the episode (a second click on the chosen channel
  # changes nothing).
  local shown=0
  for _ in $(seq 20); do
    xdotool mousemove $((wx + channel_row[0])) $((wy + channel_row[1])) click 1
    for _ in $(seq 10); do
      if symbol_drawn; then shown=1; break 2; fi
      sleep 0.3
    done
  done
  kill -0 "$app_pid" 2>/dev/null || { echo "the program ended"; cat "$work/app.log"; exit 1; }
  [ "$shown" -eq 1 ] || { echo "the episode list shows no play symbol"; cat "$work/app.log"; exit 1; }
  echo "$channel: the chosen channel's episode is listed with its play symbol"

  play_and_check "$channel" "$media"
  if [ "${3:-}" = "release outside" ]; then
    escape_released_outside "$channel"
    # The key never came up in the program: the next player shows and plays all the same.
    play_and_check "$channel" "$media"
  fi
  escape_closes "$channel"
  sleep 0.5
  kill -0 "$app_pid" 2>/dev/null || { echo "the program ended"; cat "$work/app.log"; exit 1; }
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
}

# Clicks the episode's play symbol: the player $1 comes up, its pictures fill the middle
# of the black window (the first one comes a moment after the window) and change as it
# plays, and the site was asked for the media $2.
play_and_check() {
  local channel=$1 media=$2
  xdotool mousemove $((wx + play_symbol[0])) $((wy + play_symbol[1])) click 1
  wait_for_window "$channel"
  for _ in $(seq 20); do
    shoot_window "$channel"
    picture=(200 150 $((win_w / 2 - 100)) $((win_h / 2 - 100)))
    colours=$(convert "$work/window.png" -crop "$(printf '%sx%s+%s+%s' "${picture[@]}")" +repage -format '%k' info:)
    [ "$colours" -ge 1000 ] && break
  done
  check_window 300 200 1000
  check_region "the picture" "${picture[@]}" 1000 100
  cp "$work/window.png" "$work/first.png"
  local moved=0 difference=0
  for _ in $(seq 10); do
    viewable "$channel" || { echo "$channel: the player closed while it played"; exit 1; }
    shoot_window "$channel"
    difference=$(compare -metric AE -crop "$(printf '%sx%s+%s+%s' "${picture[@]}")" "$work/first.png" \
      "$work/window.png" null: 2>&1 || true)
    if [ "${difference%% *}" != "0" ]; then moved=1; break; fi
  done
  echo "$channel: pixels changed in the picture: $difference"
  [ "$moved" -eq 1 ] || { echo "$channel does not play on"; exit 1; }
  grep -q "GET /$media " "$work/site.log" || { echo "the site was not asked for $media"; cat "$work/site.log"; exit 1; }
  echo "$channel: the site served $media"
  : >"$work/site.log"
}

# Esc closes the player $1; the program goes on. (There is no window manager to give
# the player the keyboard: it is given it directly, and again if the key went elsewhere.)
escape_closes() {
  local channel=$1 player closed=0
  player=$(xdotool search --onlyvisible --name "^${channel}\$" | head -1)
  for _ in $(seq 10); do
    # The player looks at the key's state: held long enough for its poll to see it.
    xdotool windowfocus --sync "$player" 2>/dev/null || true
    xdotool keydown Escape; sleep 0.3; xdotool keyup Escape
    for _ in $(seq 10); do
      if ! viewable "$channel"; then closed=1; break 2; fi
      sleep 0.2
    done
  done
  [ "$closed" -eq 1 ] || { echo "Esc did not close the player"; exit 1; }
  echo "$channel: Esc closed the player"
}

# Esc goes down in the player $1, which closes, and comes up outside the program: with
# the pointer over the bare desktop, which then holds the keyboard.
escape_released_outside() {
  local channel=$1 player closed=0
  player=$(xdotool search --onlyvisible --name "^${channel}\$" | head -1)
  xdotool windowfocus --sync "$player" 2>/dev/null || true
  xdotool keydown Escape
  for _ in $(seq 25); do
    if ! viewable "$channel"; then closed=1; break; fi
    sleep 0.2
  done
  xdotool mousemove "$((screen_w - 1))" "$((screen_h - 1))"
  xdotool windowfocus "$(xwininfo -root | awk '/Window id:/ {print $4}')" 2>/dev/null || true
  xdotool keyup Escape
  [ "$closed" -eq 1 ] || { echo "Esc did not close the player"; exit 1; }
  echo "$channel: Esc went down in the player and came up over the desktop"
}

# A movie feed: the movie player.
single_channel_directory "$program" "Smoke Movie Channel" "$base/movie.mp4" 0 ""
play_channel "Smoke Movie Channel" movie.mp4 "release outside"

# An embed feed (web and embed set, not video), its code kept as written, blanks and
# quotes and all: the web player's embed page.
code="<video src='$base/clip.webm' autoplay loop width='320' height='240'></video>"
single_channel_directory "$program" "Smoke Embed Channel" "${code//\'/\'\'}" 0 ""
sqlite3 "$db" "UPDATE tblFeeds SET feed_video = 0, feed_web = 1, feed_embed = 1;"
play_channel "Smoke Embed Channel" clip.webm
