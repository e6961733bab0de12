# shellcheck shell=bash
# Sourced by the scripts that take pictures of the real game: the game started in a scratch folder
# of its own on a private X server, input given in canvas pixels with xdotool, and shots of its
# canvas. The waits are plain pauses, long enough for the game at its usual frame rate.
#
# No window manager: the 1024x768 window fills the screen, so canvas pixel (x, y) is the 12x12 block
# at (128 + 12x, 12y).

# shellcheck source=SCRIPTDIR/private_x.sh
source "$(dirname "${BASH_SOURCE[0]}")/private_x.sh"

work=""  # the scratch folder the game runs in
game=""  # its process id while it runs
pids=()  # the X server's processes

stop_game_and_x() {
    if [ -n "$game" ]; then
        kill -CONT "$game" 2>/dev/null || true
        kill "$game" 2>/dev/null || true
    fi
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    if [ -n "$work" ]; then rm -rf "$work"; fi
}

# Starts <run-dir>/orvane64 on a fresh X server, with the art linked into its scratch folder so the
# generated world stays out of the build, and waits for its window. Everything is stopped on exit.
start_game() { # run-dir
    local run=$1
    [ -x "$run/orvane64" ] || { echo "no game at $run/orvane64: build it first" >&2; exit 1; }
    work=$(mktemp -d)
    trap stop_game_and_x EXIT
    for folder in images meshes fonts icon sounds; do
        ln -s "$run/$folder" "$work/$folder"
    done
    mkdir -p "$work/world"
    start_private_x 1024x768 "$work" || { echo "the X server did not start" >&2; exit 1; }
    pids+=("${PRIVATE_X_PIDS[@]}")
    (cd "$work" && exec "$run/orvane64") >"$work/game.log" 2>&1 &
    game=$!
    for _ in $(seq 150); do
        xdotool search --onlyvisible --name '^ORVANE64_Game$' >/dev/null 2>&1 && break
        sleep 0.1
    done
    sleep 1
}

move() { xdotool mousemove $((128 + 12 * $1 + 6)) $((12 * $2 + 6)); sleep 0.3; }
click() {
    move "$1" "$2"
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.5
}
# Beside the canvas, where nothing is hovered.
park() { xdotool mousemove 40 384; sleep 0.3; }
key() {
    xdotool keydown "$1"
    sleep "${2:-0.15}"
    xdotool keyup "$1"
    sleep 0.3
}

# The 64x64 canvas as the screen shows it now.
grab_canvas() { # out.png
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop 768x768+128+0 +repage -sample 64x64! "$1"
}

# Back to the title screen and Quit; fails if the game does not end.
quit_game() {
    key Escape
    click 48 50
    for _ in $(seq 50); do
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$game" 2>/dev/null; then
        echo "the game did not end after Quit" >&2
        exit 1
    fi
    game=""
}
