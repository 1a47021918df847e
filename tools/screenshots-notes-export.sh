#!/usr/bin/env bash
# Photographs the note print preview and the export's save dialog under a virtual screen, over
# a note with every property (tests/notes/shots):
#   docs/note-preview.png   the print preview, after turning to the second page
#   docs/note-export.png    the save dialog with the note's title and the format list
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ruvo-note-shots -j2 >/dev/null

work=$(mktemp -d)
trap 'kill "${app_pid:-}" "${xvfb_pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
. tools/virtualscreen.sh
start_virtual_screen

# Starts the program on one of its windows and waits for a window of that name.
start() {
    QT_QPA_PLATFORM=xcb build/tests/ruvo-note-shots "$1" >"$work/log" 2>&1 &
    app_pid=$!
    window=
    for _ in $(seq 150); do
        window=$(xdotool search --onlyvisible --name "$2" 2>/dev/null | head -n1 || true)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || { echo "no window named $2" >&2; cat "$work/log" >&2; exit 1; }
    sleep 1.5
    eval "$(xdotool getwindowgeometry --shell "$window")"
}
stop() { kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; }

start preview "یادداشت‌های فصل دوم"
xdotool mousemove $((X + 655)) $((Y + 680)) click 1   # the next page
sleep 0.8
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" docs/note-preview.png
stop

start export "تبدیل یادداشت"
import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" docs/note-export.png
stop
echo "docs/note-preview.png docs/note-export.png"
