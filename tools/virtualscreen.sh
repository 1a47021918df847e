# Sourced by the screenshot scripts: starts a virtual screen of SIZE (default 1280x800x24) on
# a random display, exports DISPLAY, leaves its process id in xvfb_pid and returns once the
# screen answers.
start_virtual_screen() {
    local display=:$((90 + RANDOM % 100))
    Xvfb "$display" -screen 0 "${1:-1280x800x24}" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=$display
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}
