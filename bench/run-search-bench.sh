#!/usr/bin/env bash
# Full-text search on generated libraries of 100,000 and 1,000,000 pages: the search panel's
# whole search (query to grid filled) against the bare statement in the sqlcipher shell on the
# same file, filling the grid with 10,000 hits, index size per page. Each library is generated
# once (under nice) into build/bench/search-library-PAGES/ and kept for later runs.
#   bench/run-search-bench.sh [ROUNDS] [PAGES...]      (default: 9 100000 1000000)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-9}
shift || true
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(100000 1000000)
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ruvo-bench-search -j2 >/dev/null
bench=build/bench/ruvo-bench-search
export QT_QPA_PLATFORM=offscreen

for pages in "${sizes[@]}"; do
  home=build/bench/search-library-$pages
  if [ ! -f "$home/bench-queries.tsv" ]; then
    rm -rf "$home"
    nice -n 19 "$bench" generate "$home" bench/search-vocabulary.txt "$pages"
  fi
  echo
  echo "== $pages pages: $(du -h "$home/data/data.cab" | cut -f1) =="
  # The bare statement takes minutes a run on a million pages: once is enough to compare.
  shell_rounds=$rounds
  [ "$pages" -lt 1000000 ] || shell_rounds=1
  "$bench" measure "$home" "$rounds" --shell-rounds "$shell_rounds"
done
