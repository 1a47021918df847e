#!/usr/bin/env bash
# Builds the sample library.
#
#   sample/build-library.sh BUILD_DIR OUT_HOME
#
# BUILD_DIR is a configured CMake build folder of this project; OUT_HOME is an empty or missing
# folder that becomes the library home. Every publication of sample/library.json is typeset
# (PDF and JPEG cover) into BUILD_DIR/sample/library, then the publisher tool creates the
# library at OUT_HOME and adds the publications in the order of their keys. The same sources
# give the same publications, byte for byte; only the database key is new each time.
set -euo pipefail

if [ $# -ne 2 ]; then
    echo "usage: $0 BUILD_DIR OUT_HOME" >&2
    exit 2
fi
sample_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build_dir=$(realpath -m "$1")
out_home=$(realpath -m "$2")

if [ -e "$out_home" ] && [ -n "$(ls -A "$out_home")" ]; then
    echo "$0: $out_home is not empty" >&2
    exit 1
fi
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
    echo "$0: $build_dir is not a configured build folder" >&2
    exit 1
fi

cmake --build "$build_dir" --target ruvo-sample-typeset ruvo-publisher -j2
typeset="$build_dir/sample/ruvo-sample-typeset"
publisher="$build_dir/src/publisher/ruvo-publisher"

work="$build_dir/sample/library"
rm -rf "$work"
mkdir -p "$work"
python3 "$sample_dir/tools/prepare.py" "$sample_dir" "$work"
"$typeset" "$work"/pub-*.job.json

mkdir -p "$out_home"
"$publisher" create "$out_home"
for meta in "$work"/pub-*.meta.json; do
    base=${meta%.meta.json}
    args=(add "$out_home" --meta "$meta")
    if [ -f "$base.pdf" ]; then args+=(--pdf "$base.pdf"); fi
    if [ -f "$base.jpg" ]; then args+=(--cover "$base.jpg"); fi
    "$publisher" "${args[@]}"
done
"$publisher" list "$out_home"
