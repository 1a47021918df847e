#!/usr/bin/env bash
# A screenshot of the search panel in the real program, for the README: a search for "PDF" with
# a hit opened and its word marked.
# Needs xvfb, xdotool, x11-utils and imagemagick.
#
#   tools/screenshots-reading.sh [BUILD_DIR] [OUT_DIR]      (defaults: build, docs)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$src/build}
out=${2:-$src/docs}
shot=$src/../shared/tools/shot
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$src/sample/build-library.sh" "$build" "$work/home" >/dev/null
export RUVO_HOME=$work/home
# The window stands centred on a 1280 x 800 screen, at (128, 36).
enter=(--do "mousemove 636 442 click 1" --do "sleep 2")
"$shot" "$work/search.png" --wait 3 "${enter[@]}" \
  --do "mousemove 855 109 click 1" --do "mousemove 930 139 click 1" --do "type PDF" \
  --do "key Return" --do "sleep 2" --do "mousemove 930 293 click --repeat 2 1" --do "sleep 3" \
  -- "$build/src/ruvo" >/dev/null
convert "$work/search.png" -crop 1024x728+128+36 +repage "$out/search.png"
echo "$out/search.png"
