#!/usr/bin/env bash
# Installing one package from the local update service, against the plain tools: curl fetching
# the same bytes and unzip taking the same archive layers apart (outer archive, base64 text,
# inner archive). Time and peak memory for packages of 25, 50 and 100 MB (or the sizes given).
#
#   bash bench/package/run-package-bench.sh BUILD_DIR [MEGABYTES...]
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD_DIR [MEGABYTES...]}")
shift
sizes=("${@:-25 50 100}")
[ $# -eq 0 ] && sizes=(25 50 100)
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
publisher="$build/src/publisher/ruvo-publisher"
probe="$build/bench/ruvo-install-probe"
cmake --build "$build" --target ruvo-publisher ruvo-install-probe -j2 >/dev/null
export QT_QPA_PLATFORM=offscreen
pages=50

work=$(mktemp -d)
server_pid=""
cleanup() {
    [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

"$publisher" create "$work/pristine" >/dev/null
convert -size 60x80 xc:teal "$work/cover.jpg"
mkdir -p "$work/www"
port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$work/www" >/dev/null 2>&1 &
server_pid=$!
for _ in $(seq 50); do curl -s -o /dev/null "http://127.0.0.1:$port/" && break; sleep 0.1; done

ms() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }
peak() { /usr/bin/time -f %M -o "$work/peak" "$@" >/dev/null 2>&1; cat "$work/peak"; }

# The program at rest: the same run with nothing to fetch.
rm -rf "$work/home"; cp -a "$work/pristine" "$work/home"
idle=$( ("$probe" install "$work/home" "http://127.0.0.1:$port" "/none:1:0:1:1" || true) | sed -n 's/peak memory: \([0-9]*\) kB/\1/p')
printf '%-8s %-28s %-28s %s\n' "package" "ruvo install (ms, peak MB)" "curl + unzip (ms, peak MB)" "pages"
for mb in "${sizes[@]}"; do
    python3 "$here/makepdf.py" "$work/book.pdf" "$mb" "$pages"
    echo "{\"key\": 7, \"title\": \"bench $mb\", \"kind\": 1}" > "$work/meta.json"
    line=$("$publisher" package "$work/pristine" --meta "$work/meta.json" --pdf "$work/book.pdf" \
        --cover "$work/cover.jpg" --out "$work/www/p$mb.pkg")
    IFS=';' read -r -a f <<<"$line"
    read -r outerpw innerpw <<<"$("$probe" layers "$work/pristine" "$work/www/p$mb.pkg" "$work/www/o$mb.zip")"

    rm -rf "$work/home"; cp -a "$work/pristine" "$work/home"
    start=$(date +%s%N)
    ours=$("$probe" install "$work/home" "http://127.0.0.1:$port" "/p$mb.pkg:7:1:${f[11]}:${f[8]}" | sed -n 's/peak memory: \([0-9]*\) kB/\1/p')
    our_ms=$(ms "$start")

    rm -rf "$work/peer"; mkdir -p "$work/peer"
    start=$(date +%s%N)
    m1=$(peak curl -s -o "$work/peer/o.zip" "http://127.0.0.1:$port/o$mb.zip")
    m2=$(peak unzip -o -q -P "$outerpw" "$work/peer/o.zip" -d "$work/peer")
    m3=$(peak sh -c "base64 -d -i '$work/peer/book.enc' > '$work/peer/inner.zip'")
    m4=$(peak unzip -o -q -P "$innerpw" "$work/peer/inner.zip" -d "$work/peer")
    peer_ms=$(ms "$start")
    peer_peak=$(printf '%s\n' "$m1" "$m2" "$m3" "$m4" | sort -n | tail -1)
    printf '%-8s %6d ms, %4d MB (+%d)      %6d ms, %4d MB\n' "$mb MB" "$our_ms" $((ours / 1024)) \
        $(((ours - idle) / 1024)) "$peer_ms" $((peer_peak / 1024))
done
echo "idle run (nothing fetched): $((idle / 1024)) MB peak"
