#!/usr/bin/env bash
# Indexing the sample library's long book, side by side with pdftotext on the same file.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh >/dev/null
pdf=build/sample/pdf/almanac.pdf
[ -f "$pdf" ] || bash sample/build-library.sh build "$(mktemp -d)/home" >/dev/null
exec build/bench/ruvo-bench-index "$pdf" "${1:-5}"
