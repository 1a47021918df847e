#!/usr/bin/env bash
# Which prefix indexes pay for Persian: libraries of PAGES generated pages (default 30,000)
# with no prefix index and with two sets of lengths (bytes of UTF-8; a Persian letter is
# two), each searched by the benchmark's queries; compare the prefix rows and the index size.
#   bench/run-prefix-lengths.sh [ROUNDS] [PAGES]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-5}
pages=${2:-30000}
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target ruvo-bench-search -j2 >/dev/null
bench=build/bench/ruvo-bench-search
export QT_QPA_PLATFORM=offscreen

for lengths in none 4,6 4,6,8; do
  home=build/bench/prefix-library-$pages-${lengths//,/-}
  if [ ! -f "$home/bench-queries.tsv" ]; then
    rm -rf "$home"
    option=$lengths
    [ "$lengths" = none ] && option=""
    nice -n 19 "$bench" generate "$home" bench/search-vocabulary.txt "$pages" --prefix "$option" >/dev/null
  fi
  echo
  echo "== prefix indexes: $lengths; $(du -h "$home/data/data.cab" | cut -f1) =="
  "$bench" measure "$home" "$rounds"
done
