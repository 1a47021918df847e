#!/usr/bin/env bash
# Screenshots of the real program searching the sample library the way a new reader does: for
# «لاله» (a lam-alef word), «نمی‌دانیم» typed with its half-space and «نمیدانیم» typed without;
# each search opens its first hit and marks the word on the page.
# Needs xvfb, xdotool, x11-utils and imagemagick.
#
#   tools/screenshots-sample-search.sh [BUILD_DIR] [OUT_DIR]      (defaults: build, docs)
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
for name in lale nemidanim-halfspace nemidanim; do
  case $name in
    lale) query="لاله" ;;
    nemidanim-halfspace) query="نمی‌دانیم" ;;
    nemidanim) query="نمیدانیم" ;;
  esac
  # Clear the history first: each run starts from a new library home anyway.
  "$shot" "$work/$name.png" --wait 3 "${enter[@]}" \
    --do "mousemove 855 109 click 1" --do "mousemove 930 139 click 1" \
    --do "type --delay 250 $query" \
    --do "key Return" --do "sleep 2" --do "mousemove 930 213 click --repeat 2 1" --do "sleep 3" \
    -- "$build/src/ruvo" >/dev/null
  convert "$work/$name.png" -crop 1024x728+128+36 +repage "$out/sample-search-$name.png"
  echo "$out/sample-search-$name.png"
done
