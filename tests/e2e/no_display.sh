#!/usr/bin/env bash
# The game on machines where no window can be opened: no display named, a display nobody serves,
# and an X server whose GL stops short of 3.3. Each time the game must print one line saying why
# (at most a few lines in all, not a flood) and exit with status 1 (within E2E_LIMIT, as every wait).
# Run from the run directory with ORVANE64_BIN set.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xsession.sh"

BIN=${ORVANE64_BIN:?ORVANE64_BIN must name the game binary}
xs_start_x 640x480
SERVED_DISPLAY=$DISPLAY

# A display nobody serves: a number whose lock file this script holds, with its own live process
# id, so no X server (another test's, started in the same instant) can take it while the case runs.
UNSERVED_LOCK=""
trap 'rm -f "$UNSERVED_LOCK"; xs_cleanup' EXIT
claim_unserved_display() {
    local n lock
    for ((n = 100; n < 1100; n++)); do
        lock=/tmp/.X$n-lock
        [[ -e /tmp/.X11-unix/X$n ]] && continue
        if (set -o noclobber; printf '%10d\n' $$ >"$lock") 2>/dev/null; then
            UNSERVED=:$n
            UNSERVED_LOCK=$lock
            return 0
        fi
    done
    return 1
}
claim_unserved_display || fail "no display number is free"

# name | environment changes | what the first line must contain
CASES=(
    "a display nobody serves|-u WAYLAND_DISPLAY DISPLAY=$UNSERVED|Failed to open display"
    "no display named|-u DISPLAY -u WAYLAND_DISPLAY|DISPLAY is not set"
    "GL older than 3.3|-u WAYLAND_DISPLAY DISPLAY=$SERVED_DISPLAY MESA_GL_VERSION_OVERRIDE=3.0|OpenGL 3.3"
)

for entry in "${CASES[@]}"; do
    IFS='|' read -r name changes expected <<<"$entry"
    # shellcheck disable=SC2086
    timeout -k 1 "$E2E_LIMIT" env $changes "$BIN" >"$XS_WORK/game.log" 2>&1
    status=$?
    [[ $status -ne 124 && $status -ne 137 ]] || fail "$name: still running after $E2E_LIMIT s"
    [[ $status -eq 1 ]] || fail "$name: exit status $status, not 1"
    lines=$(wc -l <"$XS_WORK/game.log")
    ((lines >= 1 && lines <= 3)) || fail "$name: $lines lines of output, not one to three"
    grep -q -- "$expected" "$XS_WORK/game.log" || fail "$name: no line says \"$expected\""
    echo "ok: $name: $(head -n 1 "$XS_WORK/game.log")"
done
echo "PASS: no_display"
