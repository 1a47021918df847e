#!/usr/bin/env bash
# Takes every screenshot of the README (all tools/screenshots*.sh) into a folder of its own, or
# compares two such sets pixel for pixel, so that a change meant to leave the pictures alone can
# show that it did.
#
#   tools/compare-screens.sh take OUT_DIR
#   tools/compare-screens.sh compare BEFORE_DIR AFTER_DIR
#
# `take` builds what the scripts need in build/, runs them one after another and copies the
# pictures they leave in docs/ to OUT_DIR; docs/ is put back as it was. `compare` prints for
# every picture of BEFORE_DIR the number of pixels that differ in AFTER_DIR (ImageMagick's
# `compare -metric AE`), writes a picture of the differences beside AFTER_DIR's
# (NAME.diff.png), and fails when a picture differs or is missing.
# Needs xvfb, xdotool, x11-utils and imagemagick.
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)

take() {
    local out=$1 saved script failed=0
    mkdir -p "$out"
    out=$(cd "$out" && pwd)
    saved=$(mktemp -d)
    cp -a "$src/docs"/. "$saved"/
    trap 'cp -a "'"$saved"'"/. "'"$src"'/docs"/; rm -rf "'"$saved"'"' EXIT
    # A script that walks the program under a busy machine may miss a step; it gets a second go.
    for script in "$src"/tools/screenshots*.sh; do
        echo "== $(basename "$script")"
        if ! (cd "$src" && bash "$script" >/dev/null) && ! (cd "$src" && bash "$script" >/dev/null); then
            echo "$(basename "$script") failed twice" >&2
            failed=1
        fi
    done
    cp "$src"/docs/*.png "$out"/
    echo "$(ls "$out"/*.png | wc -l) pictures in $out"
    return $failed
}

compare_sets() {
    local before=$1 after=$2 failed=0 picture name pixels
    for picture in "$before"/*.png; do
        name=$(basename "$picture")
        [[ $name == *.diff.png ]] && continue
        if [[ ! -f $after/$name ]]; then
            echo "$name: missing"
            failed=1
            continue
        fi
        pixels=$(compare -metric AE "$picture" "$after/$name" "$after/${name%.png}.diff.png" 2>&1 || true)
        echo "$name: $pixels pixels differ"
        [[ $pixels == 0 ]] || failed=1
    done
    return $failed
}

case ${1:-} in
    take) take "$2" ;;
    compare) compare_sets "$2" "$3" ;;
    *) sed -n '2,14p' "$0" >&2; exit 2 ;;
esac
