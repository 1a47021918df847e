#!/usr/bin/env bash
# Start-up time of the program, from process start to its front page painted, side by side
# with an empty Qt window of the same build. Runs under a virtual X display (Xvfb) unless
# DISPLAY is set, on a fresh copy of the sample library (its lists, subject tree and about
# document are read at start as a reader's library would be).
#
#   bench/startup/run.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=${1:-build}
rounds=${2:-15}
src=$(cd "$(dirname "$0")/../.." && pwd)
cmake --build "$build" --target bench-startup-ruvo bench-startup-empty -j2 >/dev/null

home=$(mktemp -d)
trap 'rm -rf "$home"; [[ -n ${xvfb:-} ]] && kill $xvfb 2>/dev/null || true' EXIT
"$src/sample/build-library.sh" "$build" "$home" >/dev/null

if [[ -z ${DISPLAY:-} ]]; then
  export DISPLAY=:$(( 200 + RANDOM % 100 ))
  Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
fi
export QT_QPA_PLATFORM=xcb RUVO_HOME="$home"

python3 - "$build" "$rounds" <<'PY'
import statistics, subprocess, sys, time
build, rounds = sys.argv[1], int(sys.argv[2])
programs = {"empty window": f"{build}/bench/startup/bench-startup-empty",
            "ruvo": f"{build}/bench/startup/bench-startup-ruvo"}
times = {name: [] for name in programs}
for name, path in programs.items():  # one warm-up run each: disk cache, font cache
    subprocess.run([path], capture_output=True, timeout=60)
for _ in range(rounds):
    for name, path in programs.items():
        start = time.monotonic_ns()
        out = subprocess.run([path], capture_output=True, text=True, timeout=60).stdout
        painted = int(out.split()[-1])
        times[name].append((painted - start) / 1e6)
for name, values in times.items():
    print(f"{name:13s} median {statistics.median(values):7.1f} ms   "
          f"min {min(values):7.1f}   max {max(values):7.1f}   ({len(values)} runs)")
ratio = statistics.median(times["ruvo"]) / statistics.median(times["empty window"])
print(f"ratio         {ratio:.2f} (goal: at most 1.5)")
PY
