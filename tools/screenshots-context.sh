#!/usr/bin/env bash
# A screenshot of the search panel's context view for the README: a library of the search
# corpus (tests/corpus/office.pdf, typeset by LibreOffice), searched for a word printed with
# the ezafe, typed without it; the context shows the page's own words with the hit marked.
# Needs xvfb, xdotool, x11-utils and imagemagick.
#
#   tools/screenshots-context.sh [BUILD_DIR] [OUT_DIR]      (defaults: build, docs)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$src/build}
out=${2:-$src/docs}
shot=$src/../shared/tools/shot
query=${QUERY:-پروژه}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
publisher=$build/src/publisher/ruvo-publisher
"$publisher" create "$work/home" >/dev/null
printf '{"title": "پیکره‌ی جستجو", "kind": 1, "key": 1, "node": 100}' >"$work/meta.json"
printf 'پیکره 100\n' >"$work/subjects.txt"
"$publisher" add "$work/home" --meta "$work/meta.json" --pdf "$src/tests/corpus/office.pdf" >/dev/null
"$publisher" tree "$work/home" "$work/subjects.txt" >/dev/null
export RUVO_HOME=$work/home
# The window stands centred on a 1280 x 800 screen, at (128, 36).
enter=(--do "mousemove 636 442 click 1" --do "sleep 2")
"$shot" "$work/context.png" --wait 5 "${enter[@]}" \
  --do "mousemove 855 109 click 1" --do "mousemove 930 139 click 1" --do "type --delay 250 $query" \
  --do "key Return" --do "sleep 2" --do "mousemove 930 213 click --repeat 2 1" --do "sleep 3" \
  -- "$build/src/ruvo" >/dev/null
convert "$work/context.png" -crop 1024x728+128+36 +repage "$out/search-context.png"
echo "$out/search-context.png"
