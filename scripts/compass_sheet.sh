#!/usr/bin/env bash
# A contact sheet of the compass over a full turn, from the real game: starts it on a private X
# server, opens a new world in the carrier view and turns the view through 360 degrees, 3 degrees
# between shots. Each cell is the top right of the canvas (x 40..63, y 0..8, the compass window at
# x 42..61, y 2..6), scaled 8x without smoothing and captioned with the bearing the camera looks
# along (degrees clockwise from north, the letter under the window's middle); 12 cells a row, in
# docs/screenshots/compass-turn.png.
#
# The compass shows the heading of the camera, not the carrier's course, so it is the orbit camera
# that is turned: dragged with the middle button, one degree per canvas pixel of travel. Its azimuth,
# the value the compass is given, runs the other way: 360 minus the bearing.
#
# Every shot is also checked against the strip itself: the window must show the 20 whole strip
# columns the azimuth selects. The script names the bearings where it does not and ends with
# status 1.
#   scripts/compass_sheet.sh [build-dir]     (default: build; the game is <build-dir>/run/orvane64)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
out="$repo/docs/screenshots/compass-turn.png"
strip="$build/run/images/compass_bar.png"
font="$build/run/fonts/CG-pixel-3x5/CG pixel 3x5.ttf"
source "$repo/scripts/lib/game_driver.sh"
start_game "$build/run"
mkdir -p "$work/cells" "$(dirname "$out")"

step=3                    # degrees between shots
step_pixels=$((12 * step)) # window pixels of mouse travel for them (12 to a canvas pixel)
drag_y=390                # mid-canvas, away from every button
background="#202020"      # the screen clear colour

# The canvas once the game has drawn what it was just told: a shot that differs from the one before
# and is the same in a second look, so it is no half-drawn frame. Gives up after about 5 seconds.
grab_new_canvas() { # out.png previous.png
    local _
    for _ in $(seq 25); do
        sleep 0.1
        grab_canvas "$work/first.png"
        sleep 0.1
        grab_canvas "$1"
        if ! compare -metric AE "$work/first.png" "$1" null: 2>/dev/null; then continue; fi
        if ! compare -metric AE "$2" "$1" null: 2>/dev/null; then return 0; fi
    done
    echo "the canvas did not change after a turn of $step degrees" >&2
    return 1
}

# The strip column the window starts at for a bearing: north at 54, the window 40 columns further
# left per turn of the azimuth, rounded to the nearest whole column.
window_column() { # bearing
    awk -v b="$1" 'BEGIN { c = 54 - ((360 - b) % 360) / 9 + 0.5; printf "%d", int(c) }'
}

# The 3x5 font at 20 pixels per em, four pixels to a font pixel, with a font pixel between letters.
# (At small sizes its rounded advances run the letters into each other.)
caption() { # text out.png
    convert -background "$background" -fill "#D7E7D0" -font "$font" -pointsize 20 -kerning 4 +antialias \
        label:"$1" -gravity center -extent 192x32 "$2"
}

broken=()
cell() { # bearing
    local name
    name=$(printf '%03d' "$1")
    convert "$work/canvas.png" -crop 24x9+40+0 +repage -scale 800% "$work/shot.png"
    caption "$1" "$work/caption.png"
    convert "$work/shot.png" "$work/caption.png" -append "$work/cells/$name.png"
    compass_shows "$1" || broken+=("$1")
}

# The compass in canvas.png shows the strip window for the bearing, pixel for pixel.
compass_shows() { # bearing
    compare -metric AE "$work/canvas.png[20x5+42+2]" "${strip}[20x5+$(window_column "$1")+0]" null: 2>/dev/null
}

# Title -> New -> Start; once the world is made the carrier view opens with the camera looking north.
click 16 50
click 60 60
park
for _ in $(seq 60); do
    grab_canvas "$work/canvas.png"
    compass_shows 0 && break
    sleep 0.5
done

# Dragging right turns the camera clockwise; each stroke runs from the left edge of the screen to
# the right, and the button is let go and taken again to start the next.
x=12
xdotool mousemove "$x" "$drag_y"
sleep 0.3
xdotool mousedown 2
sleep 0.3
grab_canvas "$work/canvas.png"
cell 0
for ((bearing = step; bearing < 360; bearing += step)); do
    if ((x + step_pixels > 1020)); then
        xdotool mouseup 2
        sleep 0.3
        x=12
        xdotool mousemove "$x" "$drag_y"
        sleep 0.3
        xdotool mousedown 2
        sleep 0.3
    fi
    x=$((x + step_pixels))
    cp "$work/canvas.png" "$work/previous.png"
    xdotool mousemove "$x" "$drag_y"
    grab_new_canvas "$work/canvas.png" "$work/previous.png"
    cell "$bearing"
done
xdotool mouseup 2
park

montage "$work"/cells/*.png -tile 12x -geometry +4+4 -background "$background" -strip "$out"
echo "$out"
quit_game

if [ ${#broken[@]} -gt 0 ]; then
    echo "the compass window is not whole strip columns at bearing(s): ${broken[*]}" >&2
    exit 1
fi
