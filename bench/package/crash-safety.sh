#!/usr/bin/env bash
# Kills the installation run (SIGKILL) at moments spread over the whole install, ROUNDS times
# (default 50), and checks after each kill that the library opens, passes PRAGMA
# integrity_check, and holds every package either whole (books row, title row, page rows,
# updates row) or not at all. Prints how many kills left the run's packages all installed,
# none installed, or some installed and the rest absent.
#
#   bash bench/package/crash-safety.sh BUILD_DIR [ROUNDS]
#
# Packages are made by the publisher tool from the sample publications into the service folder
# of the publisher's library and served on 127.0.0.1 by the publisher tool's update service;
# the run is the program's own (ruvo-install-probe). A whole run prints one line per step
# (download finished, page indexed); each round picks a package at random (or the end of the
# run), then one of that package's steps at random, waits until the run reaches it and kills
# the run a random 0-49 ms later. So the kills fall evenly on every package, however many
# pages each has: in downloads, in indexing, around each commit and after the last one.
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

# The pristine library: the sample library (it brings the typeset PDFs with it). Its service
# folder receives the packages, so the program and the service share the package keys.
bash "$root/sample/build-library.sh" "$build" "$work/pristine" >/dev/null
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
# A package names its format by one of four codes; other size names do not travel.
if meta.get("size") not in ("وزیری", "رحلی", "رقعی", "پالتویی"):
    meta.pop("size", None)
json.dump(meta, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY
    line=$("$publisher" package "$work/pristine" --meta "$work/$name.json" --pdf "$pdf" \
        --cover "$build/sample/covers/$name.jpg" --update-no "$key")
    IFS=';' read -r -a f <<<"$line"
    specs+=("${f[13]}:$key:$key:${f[11]}:${f[8]}")
    keys+=("$key")
    [ "$n" -ge 3 ] && break
done

"$publisher" serve "$work/pristine" --port 0 >"$work/serve.log" 2>&1 &
server_pid=$!
port=""
for _ in $(seq 100); do
    port=$(sed -n 's|.* on http://127\.0\.0\.1:\([0-9]*\)/.*|\1|p' "$work/serve.log")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "$port" ] || { echo "the update service did not start"; cat "$work/serve.log"; exit 1; }
service="http://127.0.0.1:$port"

# One whole run: the steps the kills choose from, and what a whole package leaves behind.
cp -a "$work/pristine" "$work/home"
start=$(date +%s%N)
"$probe" install "$work/home" "$service" "${specs[@]}" >"$work/whole.log"
full_ms=$(( ($(date +%s%N) - start) / 1000000 ))
steps=$(grep -c '^step ' "$work/whole.log")
read -r -a checks <<<"$("$probe" count "$work/home" "${keys[@]}")"
"$probe" check "$work/home" "${checks[@]}" >/dev/null
echo "a whole run of ${#specs[@]} packages: $full_ms ms, $steps steps (${checks[*]})"
# The first and last step of each package (step lines carry the row as their third word).
read -r -a first_step <<<"$(awk '/^step /{n++; if (!($3 in f)) {f[$3]=n; o[++k]=$3}} END{for(i=1;i<=k;i++) printf "%d ", f[o[i]]}' "$work/whole.log")"
read -r -a last_step <<<"$(awk '/^step /{n++; l[$3]=n; if (!($3 in s)) {s[$3]=1; o[++k]=$3}} END{for(i=1;i<=k;i++) printf "%d ", l[o[i]]}' "$work/whole.log")"

whole=0
none=0
some=0
declare -A by_step=()
for round in $(seq "$rounds"); do
    rm -rf "$work/home"
    cp -a "$work/pristine" "$work/home"
    segment=$(( RANDOM % (${#specs[@]} + 1) ))
    if [ "$segment" -ge "${#first_step[@]}" ]; then
        target=$steps # after the last page: around the last commit
    else
        target=$(( first_step[segment] + RANDOM % (last_step[segment] - first_step[segment] + 1) ))
    fi
    extra_ms=$(( RANDOM % 50 ))
    "$probe" install "$work/home" "$service" "${specs[@]}" >"$work/run.log" 2>&1 &
    pid=$!
    # Bounded: a run that stalls is killed where it stands after 120 s.
    for _ in $(seq 12000); do
        reached=$(grep -c '^step ' "$work/run.log" || true)
        [ "$reached" -ge "$target" ] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.01
    done
    sleep "0.0$(printf '%02d' "$extra_ms")"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if ! verdict=$("$probe" check "$work/home" "${checks[@]}"); then
        echo "round $round (killed at step $target + $extra_ms ms): $verdict"
        exit 1
    fi
    installed=$(sed -n 's/^ok, \([0-9]*\) of .*/\1/p' <<<"$verdict")
    if [ "$installed" -eq 0 ]; then
        none=$((none + 1))
    elif [ "$installed" -eq "${#specs[@]}" ]; then
        whole=$((whole + 1))
    else
        some=$((some + 1))
    fi
    by_step[$installed]="${by_step[$installed]:-} $target"
done
echo "$rounds kills spread over the install; every library opened, passed integrity_check and held each package whole or not at all:"
echo "  $whole with every package installed, $none with none, $some with some installed and the rest absent"
for installed in $(printf '%s\n' "${!by_step[@]}" | sort -n); do
    echo "  $installed of ${#specs[@]} installed, killed at steps:${by_step[$installed]}"
done
