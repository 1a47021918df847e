#!/usr/bin/env bash
# Runs the real program on the sample library with two sample notes under a virtual screen and
# walks through the note editor: reader page -> notes button -> the editor on the newest note,
# a word made bold and larger through the tool bar, a footnote inserted and written, the note
# saved, the notes list opened and the other note chosen in it. Saves:
#   docs/notes-editor.png  the editor after the edits and the save
#   docs/notes-list.png    the notes list over the editor
#   docs/notes-other.png   the other note, opened from the list
# Every step is checked on the way; the script fails when the program leaves the walk.
#   tools/screenshots-notes.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ruvo ruvo-sample-note -j2 >/dev/null

work=$(mktemp -d)
trap 'kill "${ruvo_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
home="$work/home"
bash sample/build-library.sh build "$home" >/dev/null
build/sample/ruvo-sample-note "$home" "یادداشت کوتاه" short
sleep 1 # the second note is the newer one
build/sample/ruvo-sample-note "$home" "کتاب و کتابخانه"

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
# A point in page coordinates (the pages start 30 pixels below the window's top).
at() { echo $((X + $1)) $((Y + 30 + $2)); }
click() { xdotool mousemove $(at "$1" "$2") click 1; sleep "${3:-0.4}"; }
double_click() { xdotool mousemove $(at "$1" "$2") click --repeat 2 --delay 80 1; sleep "${3:-0.4}"; }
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
# Tool bar and foot of the editor page (noteeditorart.h).
bold_larger() { double_click 872 215; click 661 29; click 729 29; click 729 29; }
new_footnote() {
    click 614 297                                                   # the end of the last line
    click 139 29 1.2                                                # the footnote button
    xdotool type --delay 150 "کتاب سوم صفحه چهل"; sleep 0.6
}
leave_footnote() { click 472 400; }
save_note() { click 129 662 0.8; }
notes_list() { click 94 662 1; }
# The list dialog stands over the middle of the window; the second row's title cell.
choose_other() { xdotool mousemove $((X + 700)) $((Y + 272)) click --repeat 2 --delay 80 1; sleep 1; }

sleep 1.5
step "entering the library" click 508 377 2.5
step "opening the notes" click 550 666 2.5
step "bold and larger through the tool bar" bold_larger
step "inserting and writing a footnote" new_footnote
step "leaving the footnote" leave_footnote
step "saving" save_note
mkdir -p docs
shot "$root/docs/notes-editor.png"
step "opening the notes list" notes_list
import -window root "$work/list.png"
convert "$work/list.png" -crop "1024x728+$X+$Y" "$root/docs/notes-list.png"
step "choosing the other note" choose_other
shot "$root/docs/notes-other.png"
echo "saved docs/notes-editor.png, docs/notes-list.png and docs/notes-other.png"
