#!/usr/bin/env bash
# Runs the real program on the sample library under a virtual screen, walks through the reader
# page (opens the first book, turns pages, zooms, drags in hand mode, selects text in select
# mode, goes full screen and back) and saves what the screen shows:
#   docs/reader.png       the reader page after the walk
#   docs/fullscreen.png   the full-screen view
#   docs/reader-hits.png  a search hit opened, its words marked on the page
# Every step is checked on the way; the script fails when the program leaves the walk.
#   tools/screenshots-reader.sh [LIBRARY_HOME]
# Without LIBRARY_HOME a fresh sample library is built in a temporary folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ruvo -j2 >/dev/null

work=$(mktemp -d)
trap 'kill "${ruvo_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
home=${1:-}
if [ -z "$home" ]; then
    home="$work/home"
    bash sample/build-library.sh build "$home" >/dev/null
fi

. tools/virtualscreen.sh
start_virtual_screen

RUVO_HOME=$home QT_QPA_PLATFORM=xcb build/src/ruvo >"$work/ruvo.log" 2>&1 &
ruvo_pid=$!

# The shell's window, and a point in it in page coordinates (the pages start 30 pixels down).
window=
for _ in $(seq 100); do
    window=$(xdotool search --name "نشر تاوو" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || { echo "the program did not open its window" >&2; cat "$work/ruvo.log" >&2; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$window")"
at() { echo $((X + $1)) $((Y + 30 + $2)); }
click() { xdotool mousemove $(at "$1" "$2") click 1; sleep "${3:-0.4}"; }
drag() { # from (x1, y1) to (x2, y2) in page coordinates, in small steps
    xdotool mousemove $(at "$1" "$2") mousedown 1
    for i in 1 2 3 4 5 6 7 8; do
        xdotool mousemove $(at $(($1 + ($3 - $1) * i / 8)) $(($2 + ($4 - $2) * i / 8)))
        sleep 0.05
    done
    xdotool mouseup 1
    sleep 0.4
}
shot() { import -window root -crop "1024x728+$X+$Y" "$1"; }
# Each step must leave the program running and change what the screen shows.
last=
step() {
    local what=$1
    shift
    "$@"
    kill -0 "$ruvo_pid" 2>/dev/null || { echo "the program ended during: $what" >&2; cat "$work/ruvo.log" >&2; exit 1; }
    import -window root "$work/now.png"
    local sum
    sum=$(md5sum <"$work/now.png")
    if [ "$sum" = "$last" ]; then echo "nothing changed on the screen: $what" >&2; exit 1; fi
    last=$sum
    echo "ok: $what"
}
page_bar_next() { click 326 654; }
zoom_100() { click 189 46; click 209 140 1; }                       # the zoom list's "%100"
hand_drag() { drag 330 420 250 300; }
select_text() { click 165 46; drag 120 150 520 260; }               # the select image, then a rectangle
full_screen() { click 119 46 2; }
# The full-screen view's tool bar sits at the bottom centre of the 1280 x 800 screen.
full_next() { xdotool mousemove $((128 + 385)) $((770 + 17)) click 1; sleep 0.5; }
full_exit() { xdotool mousemove $((128 + 994)) $((770 + 14)) click 1; sleep 1; }
search_hit() {
    click 727 43 1                                                   # the browser's search button
    click 802 73 0.2
    xdotool type --delay 60 "جمله"; xdotool key Return; sleep 2
    xdotool mousemove $(at 822 153) click --repeat 2 --delay 80 1; sleep 1.5  # the first hit
}

sleep 1.5
step "entering the library" click 508 377 2.5                       # the front page's library button
step "turning pages" page_bar_next
step "turning pages again" page_bar_next
step "zooming" zoom_100
step "dragging in hand mode" hand_drag
step "selecting text in select mode" select_text
step "opening the full-screen view" full_screen
mkdir -p docs
import -window root "$work/fullscreen.png"
convert "$work/fullscreen.png" -resize 1024x "$root/docs/fullscreen.png"
step "turning a page in the full-screen view" full_next
step "leaving it with its page" full_exit
shot "$root/docs/reader.png"
step "opening a search hit" search_hit
shot "$root/docs/reader-hits.png"
echo "saved docs/reader.png, docs/reader-hits.png and docs/fullscreen.png"
