# Sourced by the screenshot scripts: starts a virtual screen of SIZE (default 1280x800x24) on
# a free display, exports DISPLAY, leaves its process id in xvfb_pid and returns once the
# screen answers. A display another program holds, or a screen that does not answer within ten
# seconds on a busy machine, is given up for another one.
start_virtual_screen() {
    local display attempt
    for attempt in 1 2 3 4 5; do
        display=:$((90 + RANDOM % 100))
        [ -e "/tmp/.X${display#:}-lock" ] && continue
        Xvfb "$display" -screen 0 "${1:-1280x800x24}" -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        export DISPLAY=$display
        for _ in $(seq 100); do
            kill -0 "$xvfb_pid" 2>/dev/null || break
            xdpyinfo >/dev/null 2>&1 && return 0
            sleep 0.1
        done
        kill "$xvfb_pid" 2>/dev/null || true
    done
    echo "start_virtual_screen: no virtual screen answered" >&2
    return 1
}
