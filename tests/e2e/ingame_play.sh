#!/usr/bin/env bash
# Plays a short small game through the in-game views on a private X server: steer, set a
# navigation target on the map, change a drone's weapon, order supplies, back to the title, quit.
# Run from the run directory with ORVANE64_BIN set; exits 0 when every check holds.
set -euo pipefail

BIN=${ORVANE64_BIN:?ORVANE64_BIN must name the game binary}
export LIBGL_ALWAYS_SOFTWARE=1
SHOTS=$(mktemp -d)
XVFB_PID=""
GAME_PID=""

cleanup() {
    if [[ -n "$GAME_PID" ]] && kill -0 "$GAME_PID" 2>/dev/null; then kill "$GAME_PID" 2>/dev/null || true; fi
    if [[ -n "$XVFB_PID" ]]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$SHOTS"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The server picks a free display itself, so test runs from other build directories on the same
# machine (which count displays from the same E2E_DISPLAY_BASE) never meet this one.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$SHOTS/display" >/dev/null 2>&1 &
XVFB_PID=$!
for _ in $(seq 100); do
    [[ -s "$SHOTS/display" ]] && break
    sleep 0.1
done
[[ -s "$SHOTS/display" ]] || fail "the X server did not start"
export DISPLAY=":$(head -n 1 "$SHOTS/display")"
xdpyinfo >/dev/null 2>&1 || fail "no X server on $DISPLAY"

"$BIN" &
GAME_PID=$!
for _ in $(seq 200); do
    xdotool search --name "ORVANE64_Game" >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool search --name "ORVANE64_Game" >/dev/null 2>&1 || fail "the game window did not appear"
sleep 1

# Without a window manager the 1024x768 window fills the screen at (0, 0): the 64x64 canvas is the
# square (128, 0, 768, 768), 12 screen pixels per canvas pixel.
to_screen() { # canvas x y -> screen x y, the centre of that canvas pixel
    awk -v x="$1" -v y="$2" 'BEGIN { printf "%d %d\n", 128 + x * 12 + 6, y * 12 + 6 }'
}
move() { xdotool mousemove $(to_screen "$1" "$2"); sleep 0.2; }
click() { # canvas x y [button]
    move "$1" "$2"
    xdotool mousedown "${3:-1}"
    sleep 0.2
    xdotool mouseup "${3:-1}"
    sleep 0.3
}
park() { move -5 30; }

# Shoots the screen and shrinks the canvas square to its 64x64 pixels.
shoot() { # name
    import -window root "$SHOTS/$1-screen.png"
    convert "$SHOTS/$1-screen.png" -crop 768x768+128+0 +repage -sample 64x64 "$SHOTS/$1.png"
}
pixel() { # name x y -> r,g,b
    convert "$SHOTS/$1.png" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
}
region() { # name x y w h -> file of that part of the canvas
    convert "$SHOTS/$1.png" -crop "$4x$5+$2+$3" +repage "$SHOTS/$1-$2-$3.png"
    echo "$SHOTS/$1-$2-$3.png"
}
differs() { # nameA nameB x y w h: the two canvases differ somewhere in that rectangle
    local a b count
    a=$(region "$1" "$3" "$4" "$5" "$6")
    b=$(region "$2" "$3" "$4" "$5" "$6")
    count=$(compare -metric AE "$a" "$b" null: 2>&1 || true)
    [[ "${count%% *}" != "0" ]]
}

# Title -> setup: small world -> generation -> the in-game screen's carrier view.
click 16 50
click 37 29
click 60 60
sleep 3
park
shoot view
[[ "$(pixel view 40 30)" != "32,32,32" ]] || fail "the carrier view did not appear"

# Full ahead for a second: the velocity cursor climbs up its bar.
xdotool keydown w
sleep 1
xdotool keyup w
sleep 0.3
shoot ahead
differs view ahead 2 16 7 32 || fail "holding W did not move the velocity bar"

# The map: a right click sets the navigation target; its marker and line appear there.
click 5 5
park
shoot map
click 38.5 28.5 3
park
shoot target
differs map target 33 24 11 9 || fail "the right click set no navigation target on the map"

# The hangar: a click on the first weapon slot of row 0 changes its picture.
click 13 5
click 23 60
move 21 21
shoot hangar
click 21 21
shoot hangar-cycled
differs hangar hangar-cycled 17 18 8 6 || fail "the weapon slot did not change its picture"

# The cargo hold: one cannon ordered takes its price from the funds.
click 32 60
park
shoot cargo
click 44 37
click 60 53
park
shoot ordered
differs cargo ordered 36 50 19 5 || fail "the order did not change the funds"

# Escape leads back to the title screen, whose Quit ends the game cleanly.
# (a press and release within one frame would go unseen, so hold the key a moment)
xdotool keydown Escape
sleep 0.2
xdotool keyup Escape
sleep 0.5
park
shoot title
differs ordered title 1 2 40 7 || fail "Escape did not leave the game"
click 48 50
for _ in $(seq 100); do
    kill -0 "$GAME_PID" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$GAME_PID" 2>/dev/null; then fail "Quit did not end the game"; fi
status=0
wait "$GAME_PID" || status=$?
GAME_PID=""
[[ "$status" == 0 ]] || fail "the game exited with status $status"
echo "ingame_play: ok"
