#!/usr/bin/env bash
# Screenshots of the real program for the README: the front page, the help page, the page
# about the publisher and the about-the-application box, taken under a virtual X display.
# Needs xvfb, xdotool, x11-utils and imagemagick.
#
#   tools/screenshots.sh [BUILD_DIR] [OUT_DIR]      (defaults: build, docs)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$src/build}
out=${2:-$src/docs}
mkdir -p "$out"
cmake --build "$build" --target ruvo -j2 >/dev/null

work=$(mktemp -d)
home=$work/home
"$src/sample/build-library.sh" "$build" "$home" >/dev/null

display=:$(( 100 + RANDOM % 100 ))
# The screen is exactly the window's size, so the window fills it.
Xvfb "$display" -screen 0 1024x728x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=
cleanup() {
  [[ -n $app ]] && kill "$app" 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

RUVO_HOME=$home QT_QPA_PLATFORM=xcb "$build/src/ruvo" >/dev/null 2>&1 &
app=$!
window=
for _ in $(seq 100); do
  window=$(xdotool search --onlyvisible --pid "$app" 2>/dev/null | head -1) && [[ -n $window ]] && break
  sleep 0.1
done
[[ -n $window ]] || { echo "screenshots: the program showed no window" >&2; exit 1; }

settle() { xdotool mousemove 1023 727; sleep 0.8; }          # pointer away, pictures drawn
click() { xdotool mousemove "$1" "$2" click 1; settle; }     # window coordinates = screen
shot() { import -window root "$out/$1"; echo "$out/$1"; }

# Page coordinates are the window's less the 30-pixel title strip.
settle;              shot front.png
click 508 489;       shot help.png          # the guide button
click 50 690                                 # back to the front page
click 508 448;       shot about.png         # the about button
click 50 690
click 98 14;         shot aboutbox.png      # the quiet spot on the title strip
