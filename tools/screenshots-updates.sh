#!/usr/bin/env bash
# Screenshots of an update under a virtual X display, for the README: the update dialog opened
# by itself on the packages the publisher's service offers, the rows ticked, the dialog during
# the installation (its three bars moving) and the message at its end.
# The packages are made by the publisher tool into the sample library's service folder; the
# service here is a small stand-in on 127.0.0.1 that answers as `ruvo-publisher serve` does but
# sends package bytes slowly, so that the picture catches the bars half way.
# Needs xvfb, xdotool, x11-utils and imagemagick.
#
#   tools/screenshots-updates.sh [BUILD_DIR] [OUT_DIR]      (defaults: build, docs)
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$src/build}")
out=$(realpath "${2:-$src/docs}")
mkdir -p "$out"
cmake --build "$build" --target ruvo ruvo-publisher -j2 >/dev/null
publisher="$build/src/publisher/ruvo-publisher"

work=$(mktemp -d)
home=$work/home
"$src/sample/build-library.sh" "$build" "$home" >/dev/null

# Three new printings of sample publications, under keys of their own.
n=0
for name in garden-3 almanac-1402 poetry-1; do
    meta="$build/sample/meta/$name.json"
    [ -f "$meta" ] && [ -f "$build/sample/pdf/$name.pdf" ] || continue
    n=$((n + 1))
    python3 - "$meta" "$work/$name.json" "$((200 + n))" <<'PY'
import json, sys
meta = json.load(open(sys.argv[1], encoding="utf-8"))
meta["key"] = int(sys.argv[3])
meta["period"] = int(meta.get("period") or 1) + 1
meta["subtitle"] = ((meta.get("subtitle") or "") + " (چاپ تازه)").strip()
if meta.get("size") not in ("وزیری", "رحلی", "رقعی", "پالتویی"):
    meta.pop("size", None)
json.dump(meta, open(sys.argv[2], "w", encoding="utf-8"), ensure_ascii=False)
PY
    "$publisher" package "$home" --meta "$work/$name.json" --pdf "$build/sample/pdf/$name.pdf" \
        --cover "$build/sample/covers/$name.jpg" >/dev/null
done
if [ "$n" -lt 2 ]; then
    # Names of the sample change: take the first publications there are.
    for meta in "$build"/sample/meta/*.json; do
        name=$(basename "$meta" .json)
        [ -f "$build/sample/pdf/$name.pdf" ] || continue
        n=$((n + 1))
        python3 -c 'import json,sys; m=json.load(open(sys.argv[1])); m["key"]=int(sys.argv[3]); m.pop("size",None); json.dump(m,open(sys.argv[2],"w"),ensure_ascii=False)' \
            "$meta" "$work/$name.json" "$((200 + n))"
        "$publisher" package "$home" --meta "$work/$name.json" --pdf "$build/sample/pdf/$name.pdf" \
            --cover "$build/sample/covers/$name.jpg" >/dev/null
        [ "$n" -ge 3 ] && break
    done
fi

port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 - "$home/service" "$port" >"$work/service.log" 2>&1 <<'PY' &
import http.server, os, sys, time
root, port = sys.argv[1], int(sys.argv[2])
class Service(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length") or 0))
        body = open(os.path.join(root, "offers.txt"), "rb").read()
        self.send_response(200); self.send_header("Content-Length", str(len(body))); self.end_headers()
        self.wfile.write(body)
    def do_GET(self):
        name = os.path.basename(self.path)
        path = os.path.join(root, "packages", name)
        if not self.path.startswith("/applications/Ruvo/packages/") or not os.path.isfile(path):
            self.send_error(404); return
        body = open(path, "rb").read()
        print("GET", name, flush=True)
        self.send_response(200); self.send_header("Content-Length", str(len(body))); self.end_headers()
        for i in range(0, len(body), 16384):  # about 160 KB a second
            self.wfile.write(body[i:i + 16384]); time.sleep(0.1)
    def log_message(self, *args):
        pass
http.server.HTTPServer(("127.0.0.1", port), Service).serve_forever()
PY
service=$!
printf '\n[update]\nServiceAddress=http://127.0.0.1:%s\n' "$port" >>"$home/ruvo.ini"

display=:$(( 100 + RANDOM % 100 ))
Xvfb "$display" -screen 0 1024x728x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
app=
cleanup() {
    [[ -n $app ]] && kill "$app" 2>/dev/null || true
    kill "$service" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

XDG_CONFIG_HOME=$work/config RUVO_HOME=$home QT_QPA_PLATFORM=xcb "$build/src/ruvo" >/dev/null 2>&1 &
app=$!
# The dialog is the window of that caption and of its size (not a helper window of the same name).
dialog=
for _ in $(seq 600); do
    for w in $(xdotool search --onlyvisible --name "سامانه بروزرسانی" 2>/dev/null); do
        xwininfo -id "$w" | grep -q "Width: 774" && dialog=$w
    done
    [[ -n $dialog ]] && break
    sleep 0.1
done
[[ -n $dialog ]] || { echo "screenshots: the update dialog did not open" >&2; exit 1; }
sleep 3
shot() { import -window root "$out/$1"; echo "$out/$1"; }
X=$(xwininfo -id "$dialog" | sed -n 's/.*Absolute upper-left X: *//p')
Y=$(xwininfo -id "$dialog" | sed -n 's/.*Absolute upper-left Y: *//p')
echo "the dialog at $X,$Y" >&2
xdotool mousemove 1023 727
shot update-dialog.png

# Tick every row (the tick column is the grid's leftmost, beside the scroll bar), then press
# download and install (the upper button at the right, under the grid).
for row in 0 1 2; do
    xdotool mousemove $((X + 65)) $((Y + 96 + 29 * row)) click 1
    sleep 0.3
done
xdotool mousemove 1023 727
sleep 0.5
shot update-ticked.png
xdotool mousemove $((X + 688)) $((Y + 372)) click 1
for _ in $(seq 600); do
    [ "$(grep -c '^GET' "$work/service.log" || true)" -ge 2 ] && break
    sleep 0.1
done
sleep 1.5
xdotool mousemove 1023 727
shot update-install.png

# The last package arrives; its pages are indexed, then the run's message shows.
for _ in $(seq 1200); do
    [ "$(grep -c '^GET' "$work/service.log" || true)" -ge "$n" ] && break
    sleep 0.1
done
sleep 5
xdotool mousemove 1023 727
shot update-done.png
xdotool key Return
sleep 1
