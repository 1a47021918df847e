#!/usr/bin/env bash
# Kills the installation run (SIGKILL) at random moments, ROUNDS times (default 50), and checks
# after each kill that the library opens, passes PRAGMA integrity_check, and holds every package
# either whole (books row, title row, page rows, updates row) or not at all.
#
#   bash bench/package/crash-safety.sh BUILD_DIR [ROUNDS]
#
# Packages are made by the publisher tool from the sample publications and served on 127.0.0.1
# by the publisher tool's update service; the run is the program's own (ruvo-install-probe).
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_DIR [ROUNDS]}")
rounds=${2:-50}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
publisher="$build/src/publisher/ruvo-publisher"
probe="$build/bench/ruvo-install-probe"
cmake --build "$build" --target ruvo-publisher ruvo-install-probe ruvo-sample-typeset -j2 >/dev/null
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d)
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The pristine library: the sample library (it brings the typeset PDFs with it).
bash "$root/sample/build-library.sh" "$build" "$work/pristine" >/dev/null
mkdir -p "$work/www"
specs=()
keys=()
n=0
for meta in "$build"/sample/meta/*.json; do
    name=$(basename "$meta" .json)
    pdf="$build/sample/pdf/$name.pdf"
    [ -f "$pdf" ] || continue
    n=$((n + 1))
    key=$((900 + n))
    python3 - "$meta" "$work/$name.json" "$key" <<'PY'
import json, sys
meta = json.load(open(sys.argv[1], encoding="utf-8"))
meta["key"] = int(sys.argv[3])
json.dump(meta, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY
    line=$("$publisher" package "$work/pristine" --meta "$work/$name.json" --pdf "$pdf" \
        --cover "$build/sample/covers/$name.jpg" --out "$work/www/$name.pkg" --update-no "$key")
    IFS=';' read -r -a f <<<"$line"
    specs+=("/$name.pkg:$key:$key:${f[11]}:${f[8]}")
    keys+=("$key")
    [ "$n" -ge 3 ] && break
done

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/www" >/dev/null 2>&1 &
server_pid=$!
for _ in $(seq 50); do
    curl -s -o /dev/null "http://127.0.0.1:$port/" && break
    sleep 0.1
done

# One whole run tells how long the kills may wait.
cp -a "$work/pristine" "$work/home"
start=$(date +%s%N)
"$probe" install "$work/home" "http://127.0.0.1:$port" "${specs[@]}" >/dev/null
full_ms=$(( ($(date +%s%N) - start) / 1000000 ))
# What a whole package leaves: its page rows (pages without text have none).
read -r -a checks <<<"$("$probe" count "$work/home" "${keys[@]}")"
"$probe" check "$work/home" "${checks[@]}" >/dev/null
echo "a whole run of ${#specs[@]} packages: $full_ms ms"

declare -A outcomes=()
for round in $(seq "$rounds"); do
    rm -rf "$work/home"
    cp -a "$work/pristine" "$work/home"
    delay_ms=$(( RANDOM * RANDOM % (full_ms + 1) ))
    "$probe" install "$work/home" "http://127.0.0.1:$port" "${specs[@]}" >/dev/null 2>&1 &
    pid=$!
    sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if ! verdict=$("$probe" check "$work/home" "${checks[@]}"); then
        echo "round $round (killed after $delay_ms ms): $verdict"
        exit 1
    fi
    outcomes[$verdict]=$(( ${outcomes[$verdict]:-0} + 1 ))
done
echo "$rounds kills at random moments; every library opened, passed integrity_check and held each package whole or not at all:"
for verdict in "${!outcomes[@]}"; do
    echo "  ${outcomes[$verdict]} x $verdict"
done
