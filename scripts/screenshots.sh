#!/usr/bin/env bash
# Takes the README screenshots from the real game: starts it on a private X server, walks it to each
# main screen with xdotool and writes the 64x64 canvas, scaled 8x without smoothing, to
# docs/screenshots/<name>.png.
#   scripts/screenshots.sh [build-dir]     (default: build; the game is <build-dir>/run/orvane64)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
run="$build/run"
out="$repo/docs/screenshots"
[ -x "$run/orvane64" ] || { echo "no game at $run/orvane64: build it first" >&2; exit 1; }

# The game runs in a scratch folder of its own (the art linked in), so the generated world stays out
# of the build.
work=$(mktemp -d)
pids=()
game=""
cleanup() {
    if [ -n "$game" ]; then
        kill -CONT "$game" 2>/dev/null || true
        kill "$game" 2>/dev/null || true
    fi
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
for folder in images meshes fonts; do
    ln -s "$run/$folder" "$work/$folder"
done
mkdir -p "$work/world" "$out"

# No window manager: the 1024x768 window fills the screen, so canvas pixel (x, y) is the 12x12 block
# at (128 + 12x, 12y).
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/lib/private_x.sh"
start_private_x 1024x768 "$work" || { echo "the X server did not start" >&2; exit 1; }
pids+=("${PRIVATE_X_PIDS[@]}")

(cd "$work" && exec "$run/orvane64") >"$work/game.log" 2>&1 &
game=$!
for _ in $(seq 150); do
    xdotool search --onlyvisible --name '^ORVANE64_Game$' >/dev/null 2>&1 && break
    sleep 0.1
done
sleep 1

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

shoot() { # name
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop 768x768+128+0 +repage -sample 64x64! -scale 800% "$out/$1.png"
    echo "$out/$1.png"
}

park
sleep 1
shoot title

click 32 50
park
shoot settings
click 60 60

click 40 50
park
shoot credits
click 5 60

# Setup: the world size "Large" hovered, so its caption shows.
click 16 50
move 53 29
shoot setup

# The generation screen in mid-count: the game is held still for the picture.
move 60 60
xdotool mousedown 1
sleep 0.15
xdotool mouseup 1
kill -STOP "$game"
for _ in $(seq 10); do
    kill -CONT "$game"
    sleep 0.15
    kill -STOP "$game"
    import -window root "$work/screen.png"
    # The counter's colour shows in the second text row once the game has drawn the screen.
    if [ "$(convert "$work/screen.png" -crop 240x60+152+96 +repage -fill black +opaque "#E3CF57" \
        -format '%[fx:mean>0]' info:)" = 1 ]; then
        break
    fi
done
# A few more islands, well short of the forty-odd frames a generation takes at 60 frames a second.
kill -CONT "$game"
sleep 0.2
kill -STOP "$game"
shoot generation
kill -CONT "$game"
sleep 3

# Carrier view, under way: a moment of full ahead and a turn.
park
key w 1.5
key d 0.8
sleep 1
shoot carrier-view
click 14 60
park
shoot turret
click 23 60
park
shoot hangar
click 32 60
park
shoot cargo
click 5 5
park
shoot map

# Back in the carrier view, full astern until the carrier rests against the world's southern edge
# (the home sector lies on it; 40 seconds cover any start), then the camera turned round to look
# past the stern at the edge of the sea.
click 13 5
click 5 60
park
key s 4
sleep 40
drag() { # from-x from-y to-x to-y, canvas pixels, middle button
    move "$1" "$2"
    xdotool mousedown 2
    sleep 0.2
    move "$3" "$4"
    xdotool mouseup 2
    sleep 0.3
}
drag 2 32 62 32
drag 2 32 62 32
drag 2 40 62 25
park
sleep 0.5
shoot world-edge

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
