#!/usr/bin/env bash
# Builds the sample library.
#
#   sample/build-library.sh BUILD_DIR OUT_HOME
#
# BUILD_DIR is a configured CMake build folder of this project; OUT_HOME is an empty or missing
# folder that becomes the library home. Every publication of sample/library.json is typeset
# into BUILD_DIR/sample (pdf/NAME.pdf, covers/NAME.jpg, meta/NAME.json), then the publisher
# tool creates the library at OUT_HOME, adds the publications in the order of their keys and
# writes the subject tree from sample/subjects.txt. The same sources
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

work="$build_dir/sample"
rm -rf "$work"/{texts,meta,jobs,pdf,covers,plan.tsv}
python3 "$sample_dir/tools/prepare.py" "$sample_dir" "$work"
"$typeset" "$work"/jobs/*.json

mkdir -p "$out_home"
"$publisher" create "$out_home"
# The publisher's about document, shown by the about page.
cp "$sample_dir/about/data3.html" "$out_home/data/data3.cab"
while IFS=$'\t' read -r meta pdf cover; do
    args=(add "$out_home" --meta "$meta" --cover "$cover")
    if [ "$pdf" != - ]; then args+=(--pdf "$pdf"); fi
    "$publisher" "${args[@]}"
done < "$work/plan.tsv"
"$publisher" tree "$out_home" "$sample_dir/subjects.txt"
"$publisher" list "$out_home"
