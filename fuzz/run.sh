#!/bin/sh
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UBSan) in build-fuzz/ and runs
# each for SECONDS (default 600), one job each. Usage: fuzz/run.sh [SECONDS] [TARGET...]
# TARGET is one of nodefile, history, outline, note, package, updatereply, searchtext, query,
# normalizer, capture, metadata, settings, picture, pdf, textlines, about (default: all). Findings land in build-fuzz/findings/.
set -eu
seconds=${1:-600}
[ $# -gt 0 ] && shift
targets=${*:-"nodefile history outline note package updatereply searchtext query normalizer capture metadata settings picture pdf textlines about"}

root=$(cd "$(dirname "$0")/.." && pwd)
export LSAN_OPTIONS="suppressions=$root/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DRUVO_BUILD_FUZZERS=ON -DRUVO_BUILD_TESTS=OFF >/dev/null
for target in $targets; do
  cmake --build "$build" --target "${target}_fuzzer" -j2
done

for target in $targets; do
  corpus="$build/corpus/$target"
  findings="$build/findings/$target"
  mkdir -p "$corpus" "$findings"
  echo "== $target: $seconds s (log: $findings/fuzz-0.log)"
  (cd "$findings" && "$build/fuzz/${target}_fuzzer" -max_total_time="$seconds" -jobs=1 -workers=1 \
    -max_len=20000 -timeout=10 -artifact_prefix="$findings/" \
    "$corpus" "$root/fuzz/seeds/$target" >/dev/null 2>&1) || true
  grep -E "^(#[0-9]+ +DONE|Done )" "$findings/fuzz-0.log" | tail -n 2
  ls "$findings" | grep -E '^(crash|leak|timeout|oom)-' || echo "no findings"
done
