#!/usr/bin/env bash
# Full-text search on a generated library of 100,000 pages: the search panel's whole search
# against the bare statement in the sqlcipher shell, filling the grid with 10,000 hits, index
# size per page. The generated library stays in build/bench/search-library/ for later runs.
#   bench/run-search-bench.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-9}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ruvo-bench-search -j2 >/dev/null
bench=build/bench/ruvo-bench-search
home=build/bench/search-library
export QT_QPA_PLATFORM=offscreen

if [ ! -f "$home/bench-queries.tsv" ]; then
  rm -rf "$home"
  "$bench" generate "$home" bench/search-vocabulary.txt 100000
fi
"$bench" measure "$home" "$rounds"
