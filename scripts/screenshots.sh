#!/usr/bin/env bash
# Takes the README screenshots from the real game: starts it on a private X server, walks it to each
# main screen with xdotool and writes the 64x64 canvas, scaled 8x without smoothing, to
# docs/screenshots/<name>.png.
#   scripts/screenshots.sh [build-dir]     (default: build; the game is <build-dir>/run/orvane64)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
out="$repo/docs/screenshots"
source "$repo/scripts/lib/game_driver.sh"
start_game "$build/run"
mkdir -p "$out"

shoot() { # name
    grab_canvas "$work/canvas.png"
    convert "$work/canvas.png" -scale 800% "$out/$1.png"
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

quit_game
