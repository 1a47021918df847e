#!/usr/bin/env bash
# Runs the real program on the sample library under a virtual screen and takes a passage into a
# note: turns the first book (on Persian writing) to its page on the half-space, selects a
# paragraph with a Latin word in select mode, presses the capture button, names a new note in the save-to-note dialog, saves it and
# opens the note editor. Saves what the screen shows:
#   docs/capture-selection.png  the selected passage on the reader page
#   docs/capture-dialog.png     the save-to-note dialog over the reader page
#   docs/capture-note.png       the note editor on the saved note, its footnote opened
# Every step is checked on the way; the script fails when the program leaves the walk.
#   tools/screenshots-capture.sh [LIBRARY_HOME]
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
double_click() { xdotool mousemove $(at "$1" "$2") click --repeat 2 --delay 80 1; sleep "${3:-0.4}"; }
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
# The page box: a page number and Enter.
to_page() { double_click 291 654 0.2; xdotool key ctrl+a; xdotool type "$1"; xdotool key Return; sleep 1.5; }
select_passage() { xdotool mousemove $(at 165 46); sleep 0.2; xdotool click 1; sleep 0.4; drag "$@"; }
capture() { xdotool mousemove $(at 83 42); sleep 0.2; xdotool click 1; sleep 1.5; }
name_note() { xdotool type --delay 120 "یادداشت‌های راهنما"; sleep 0.5; }
save() { xdotool key Return; sleep 1; }
open_notes() { xdotool mousemove $(at 550 666); sleep 0.2; xdotool click 1; sleep 2.5; }
# The caret on the footnote's number opens it in the footnote editor below the note.
open_footnote() { click 500 400 0.3; xdotool key ctrl+End; sleep 1; }

sleep 1.5
step "entering the library" click 508 377 2.5
step "turning to the page on the half-space" to_page 5
step "selecting a paragraph" select_passage 566 310 100 420
shot "$root/docs/capture-selection.png"
step "capturing it" capture
step "naming a new note" name_note
mkdir -p docs
shot "$root/docs/capture-dialog.png"
step "saving it" save
step "opening the note editor" open_notes
step "opening the footnote" open_footnote
shot "$root/docs/capture-note.png"
echo "saved docs/capture-selection.png, docs/capture-dialog.png and docs/capture-note.png"
