#!/usr/bin/env bash
# What a new user meets, taken from the real program under a virtual screen on the sample
# library (each step checked on the way):
#   docs/newuser-history-open.png    the find history dropped down
#   docs/newuser-history-closed.png  ... and closed again by a click on the page
#   docs/newuser-digits.png          Persian digits: page box, page count, the volumes in the list
#   docs/first-start.png             the first start without a library
#   tools/screenshots-newuser.sh [LIBRARY_HOME]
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
mkdir -p docs

start() { # the program on a library home; sets X and Y, the window's corner
    RUVO_HOME=$1 QT_QPA_PLATFORM=xcb build/src/ruvo >"$work/ruvo.log" 2>&1 &
    ruvo_pid=$!
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "${2:-نشر تاوو}" 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "the program did not open its window" >&2; cat "$work/ruvo.log" >&2; exit 1; }
    eval "$(xdotool getwindowgeometry --shell "$window")"
}
at() { echo $((X + $1)) $((Y + 30 + $2)); }
click() { xdotool mousemove $(at "$1" "$2") click 1; sleep "${3:-0.4}"; }
shot() { import -window root -crop "1024x728+$X+$Y" "$1"; }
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
search() {
    click 727 43 1                                     # the browser's search button
    click 802 73 0.2
    xdotool type --delay 60 "${1}"; xdotool key Return; sleep 2
}
open_history() { click 678 73 0.6; }                   # the search box's drop button
click_page() { click 330 420 0.6; }
open_info() { click 968 46 1.5; }
close_info() { xdotool key alt+F4 2>/dev/null; sleep 0.5; }

# The first start without a library.
mkdir -p "$work/empty"
start "$work/empty" "کتابخانه"
sleep 1
import -window root "$work/first.png"
convert "$work/first.png" -trim +repage "$root/docs/first-start.png"
kill "$ruvo_pid"; wait "$ruvo_pid" 2>/dev/null || true

start "$home"
sleep 1.5
step "entering the library" click 508 377 2.5          # the front page's library button
step "searching" search "کتاب"
step "searching again" search "نشریه"
step "dropping the search history down" open_history
shot "$root/docs/newuser-history-open.png"
step "a click on the page closes it" click_page
shot "$root/docs/newuser-history-closed.png"
step "opening the first hit" bash -c "xdotool mousemove $(at 822 153) click --repeat 2 --delay 80 1; sleep 1.5"
shot "$root/docs/newuser-digits.png"
echo "saved the pictures in docs/"
