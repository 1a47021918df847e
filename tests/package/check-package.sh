#!/usr/bin/env bash
# Builds the Debian package from a built tree, unpacks it into a temporary root with dpkg -x
# and runs the installed programs from there: both answer --version, and the publisher tool
# makes a library and adds a Persian PDF typeset by the installed typesetter, whose words the
# installed PDF engine then finds. Nothing of the build folder is used by the unpacked programs.
#
#   check-package.sh BUILD_DIR WORK_DIR
set -euo pipefail
build=$(realpath "$1")
work=$(realpath -m "$2")
sources=$(cd "$(dirname "$0")/../.." && pwd)
rm -rf "$work"
mkdir -p "$work"
passed=0
failed=0
check() { # NAME COMMAND...
  local name=$1; shift
  if "$@"; then passed=$((passed + 1)); else echo "FAILED: $name"; failed=$((failed + 1)); fi
}

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1) \
  || { cat "$work/cpack.log"; echo "0 passed, 1 failed"; exit 1; }
deb=$(ls "$work"/out/ruvo_*.deb)
root=$work/root
dpkg -x "$deb" "$root"
triplet=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

# The unpacked programs must not see the build: the engine module comes from the unpacked
# tree's private folder, found through the programs' own run path.
export -n LD_LIBRARY_PATH || true
export QT_QPA_PLATFORM=offscreen
check "ruvo --version" bash -c "[ \"\$('$root/usr/bin/ruvo' --version)\" = 'ruvo $(dpkg-deb -f "$deb" Version | cut -d- -f1)' ]"
check "ruvo-publisher --version" bash -c "'$root/usr/bin/ruvo-publisher' --version | grep -q '^ruvo-publisher '"
check "run path" bash -c "readelf -d '$root/usr/bin/ruvo' | grep -q 'RUNPATH.*\\\$ORIGIN/../lib/$triplet/ruvo'"
check "computed dependencies" bash -c "dpkg-deb -f '$deb' Depends | grep -q 'libqt6widgets6'"

# A Persian PDF from the installed typesetter, then create and add with the installed tool.
cat >"$work/job.json" <<JSON
{"meta": {"title": "آزمون", "subtitle": "", "vol": 0, "kind": 1, "size": "رقعی", "period": 1,
          "pyear": "1402", "tiraj": 1, "isbn": "", "publisher": "نشر تاوو", "pubplace": "اصفهان",
          "author": "نویسنده"},
 "source": "$sources/sample/tests/fixture.txt", "pdf": "$work/book.pdf",
 "cover": {"hue": 200, "motif": "girih", "out": "$work/cover.jpg"}}
JSON
cat >"$work/meta.json" <<'JSON'
{"title": "آزمون", "kind": 1}
JSON
"$root/usr/lib/$triplet/ruvo/ruvo-sample-typeset" "$work/job.json" >/dev/null
publisher=$root/usr/bin/ruvo-publisher
check "create" "$publisher" create "$work/home"
check "add" "$publisher" add "$work/home" --meta "$work/meta.json" --pdf "$work/book.pdf" --cover "$work/cover.jpg"
check "search" bash -c "'$publisher' search '$work/home' 'گیومه' | grep -q 'آزمون'"
# The sample library from the installed sources and typesetter, as the first start proposes.
check "sample" bash -c "RUVO_HOME='$work/sample' '$publisher' sample >'$work/sample.log' 2>&1 && '$publisher' list '$work/sample' | grep -q 'فصلنامه'"

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
