# shellcheck shell=bash
# Sourced by the end-to-end scripts and the screenshot script: a private X server on a display it
# picks itself (-displayfd), so no other X server on the machine, such as another build directory's
# test run, can ever be the one a script talks to. -noreset: by default the server resets when its
# last client leaves (the xdpyinfo probe), and a client connecting during that reset fails.

# start_private_x WxH DIR [wm]: starts the server (and openbox with "wm"), exports DISPLAY and
# leaves the started processes in PRIVATE_X_PIDS for the caller to stop. Returns 1 if the server or
# the window manager does not come up within a minute (a loaded machine can take its time).
start_private_x() {
    local size=$1 dir=$2
    # The server's shell opens the file only after this one goes on: a number left by an earlier
    # server in the same folder must not be taken for the new one's.
    rm -f "$dir/display"
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$dir/display" >/dev/null 2>&1 &
    PRIVATE_X_PIDS=($!)
    private_x_poll test -s "$dir/display" || return 1
    DISPLAY=":$(head -n 1 "$dir/display")"
    export DISPLAY
    private_x_poll xdpyinfo || return 1
    if [[ "${3:-}" == wm ]]; then
        openbox >/dev/null 2>&1 &
        PRIVATE_X_PIDS+=($!)
        private_x_poll private_x_window_manager_runs || return 1
    fi
}

private_x_poll() { # command...: true once the command succeeds, within a minute
    local deadline=$((SECONDS + 60))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

private_x_window_manager_runs() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"
}
