#!/usr/bin/env bash
# The page view against pdftoppm: first page painted, page turns, peak memory; for the sample
# library's long book and for a generated PDF of about 100 MB (kept in build/bench/ for later
# runs).
#   bench/run-reader-bench.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ruvo-bench-reader -j2 >/dev/null
bench=build/bench/ruvo-bench-reader

book=build/sample/pdf/almanac.pdf
[ -f "$book" ] || bash sample/build-library.sh build "$(mktemp -d)/home" >/dev/null
large=build/bench/pictures-100mb.pdf
[ -f "$large" ] || "$bench" make-pictures "$large" 100

# Each document in a process of its own, so that the peak memory is that document's.
"$bench" measure "$book" "$rounds"
echo
"$bench" measure "$large" "$rounds"
