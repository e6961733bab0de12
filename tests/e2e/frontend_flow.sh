#!/usr/bin/env bash
# A player's walk through the front-end screens with the real game, checked through screenshots:
# title, Settings with labels switched off, OK, a hovered title button without caption, Credits and
# back, Continue and Escape back, New, Title, Quit; the game ends with status 0.
set -u

display=":${E2E_DISPLAY_BASE:-94}"
bin="${ORVANE64_BIN:?ORVANE64_BIN must name the orvane64 binary}"
images="$PWD/images"
work=$(mktemp -d)
pids=()

cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/shot.png" ] && cp "$work/shot.png" "${TMPDIR:-/tmp}/frontend_flow_failure.png" &&
        echo "last screenshot: ${TMPDIR:-/tmp}/frontend_flow_failure.png" >&2
    exit 1
}

# r,g,b of one pixel of a picture.
pixel() {
    convert "$1[1x1+$2+$3]" -format '%[fx:round(255*u.r)],%[fx:round(255*u.g)],%[fx:round(255*u.b)]' info:
}

# The window is 1024x768: canvas pixel (x, y) is the 12x12 block at (128 + 12x, 12y).
wx() { echo $((128 + 12 * $1 + 6)); }
wy() { echo $((12 * $1 + 6)); }

shot() {
    sleep 0.3
    import -window "$window" "$work/shot.png" || fail "no screenshot"
}

# Colour of canvas pixel (x, y) in the last screenshot.
canvas() {
    pixel "$work/shot.png" "$(wx "$1")" "$(wy "$2")"
}

# How many canvas pixels of the rectangle x0 y0 x1 y1 (corners included) have the colour #rrggbb.
count() {
    local x=$((128 + 12 * $1 + 6)) y=$((12 * $2 + 6)) w=$(($3 - $1 + 1)) h=$(($4 - $2 + 1))
    convert "$work/shot.png" -crop "$((12 * w))x$((12 * h))+$((x - 6))+$((y - 6))" +repage \
        -sample "${w}x${h}!" txt:- | grep -ci "$5"
}

# The screen shows the picture `file` at canvas (x, y) (a full-canvas background centred at (32, 32)).
shows_art() {
    local want
    want=$(pixel "$images/$1" "$2" "$3")
    [ "$(canvas "$2" "$3")" = "$want" ] || fail "$4: canvas ($2, $3) is $(canvas "$2" "$3"), $1 has $want"
}

move() {
    xdotool mousemove --window "$window" "$(wx "$1")" "$(wy "$2")"
    sleep 0.2
}

click() {
    move "$1" "$2"
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.3
}

escape() {
    xdotool keydown Escape
    sleep 0.15
    xdotool keyup Escape
    sleep 0.3
}

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY="$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "no X server on $display"
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

"$bin" >"$work/game.log" 2>&1 &
game=$!

window=""
for _ in $(seq 150); do
    window=$(xdotool search --onlyvisible --name '^ORVANE64_Game$' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "the game window did not appear"
xdotool windowactivate --sync "$window" >/dev/null 2>&1
sleep 0.5

caption="#D7E7D0"

# Title: the version text, and the New caption while New is hovered.
move 16 50
shot
[ "$(count 1 1 51 5 "$caption")" -gt 0 ] || fail "title: no version text"
[ "$(count 12 40 22 44 "$caption")" -gt 0 ] || fail "title: hovering New shows no caption"

# Settings: switch the labels off and confirm.
click 32 50
shot
shows_art settings_screen.png 60 5 "settings"
shows_art settings_screen.png 2 30 "settings"
click 32 52
click 60 60

# Title again, now without captions.
move 16 50
shot
[ "$(count 1 1 51 5 "$caption")" -gt 0 ] || fail "title after OK: no version text"
[ "$(count 12 40 22 44 "$caption")" -eq 0 ] || fail "title after OK: New still has a caption"
move 40 50
shot
[ "$(count 36 40 62 44 "$caption")" -eq 0 ] || fail "title after OK: Credits still has a caption"

# Credits and back by its button.
click 40 50
shot
shows_art credits_screen.png 60 5 "credits"
shows_art credits_screen.png 32 20 "credits"
[ "$(count 1 50 19 54 "$caption")" -eq 0 ] || fail "credits: the back button has a caption"
click 5 60
move 60 10
shot
[ "$(count 1 1 51 5 "$caption")" -gt 0 ] || fail "back from credits: not the title screen"

# Continue leads to the placeholder; Escape back.
click 24 50
move 40 10
shot
[ "$(canvas 40 10)" = "32,32,32" ] || fail "placeholder: background is $(canvas 40 10)"
[ "$(count 4 29 62 33 "#86949F")" -gt 0 ] || fail "placeholder: no Not Implemented text"
escape
shot
[ "$(count 1 1 51 5 "$caption")" -gt 0 ] || fail "Escape from the placeholder: not the title screen"
kill -0 "$game" 2>/dev/null || fail "Escape on the placeholder ended the game"

# New leads to setup; its Title button back.
click 16 50
move 60 5
shot
shows_art setup_screen.png 60 5 "setup"
shows_art setup_screen.png 2 5 "setup"
click 5 60
move 60 10
shot
[ "$(count 1 1 51 5 "$caption")" -gt 0 ] || fail "back from setup: not the title screen"

# Quit.
click 48 50
status=""
for _ in $(seq 100); do
    if ! kill -0 "$game" 2>/dev/null; then
        wait "$game"
        status=$?
        break
    fi
    sleep 0.1
done
[ -n "$status" ] || { kill "$game"; fail "the game did not end after Quit"; }
[ "$status" -eq 0 ] || { cat "$work/game.log" >&2; fail "the game ended with status $status"; }
echo "PASS: frontend_flow"
