#!/usr/bin/env bash
# Closing the window the way a window manager's close button does ends the game with status 0.
# Also checks that the 1024x768 window shows the canvas letterboxed at (128, 0, 768, 768).
set -u

display=":${E2E_DISPLAY_BASE:-91}"
bin="${ORVANE64_BIN:?ORVANE64_BIN must name the orvane64 binary}"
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
    exit 1
}

# r,g,b of one pixel of a picture.
pixel() {
    convert "$1[1x1+$2+$3]" -format '%[fx:round(255*u.r)],%[fx:round(255*u.g)],%[fx:round(255*u.b)]' info:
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
sleep 1

import -window "$window" "$work/shot.png" || fail "no screenshot"
size=$(identify -format '%wx%h' "$work/shot.png")
[ "$size" = "1024x768" ] || fail "window is $size, not 1024x768"

# Outside the square: the window's own background.
for at in "0 0" "127 384" "127 767" "896 0" "1023 384" "896 767"; do
    # shellcheck disable=SC2086
    colour=$(pixel "$work/shot.png" $at)
    [ "$colour" = "7,7,7" ] || fail "pixel ($at) outside the canvas is $colour, not 7,7,7"
done
# Inside: every canvas pixel is a 12x12 block of one colour, the first one starting at x 128.
for block in "128 0" "500 300" "884 756"; do
    read -r bx by <<<"$block"
    first=$(pixel "$work/shot.png" "$bx" "$by")
    last=$(pixel "$work/shot.png" $((bx + 11)) $((by + 11)))
    [ "$first" = "$last" ] || fail "canvas block at ($block) is not one colour: $first vs $last"
done
[ "$(pixel "$work/shot.png" 128 384)" != "7,7,7" ] || [ "$(pixel "$work/shot.png" 200 600)" != "7,7,7" ] ||
    fail "the canvas is not drawn"

# The window manager's close: Alt+F4 under openbox sends WM_DELETE_WINDOW.
xdotool windowactivate --sync "$window" >/dev/null 2>&1
xdotool key --clearmodifiers alt+F4

status=""
for _ in $(seq 100); do
    if ! kill -0 "$game" 2>/dev/null; then
        wait "$game"
        status=$?
        break
    fi
    sleep 0.1
done
[ -n "$status" ] || { kill "$game"; fail "the game did not end after the close request"; }
[ "$status" -eq 0 ] || { cat "$work/game.log" >&2; fail "the game ended with status $status"; }
echo "PASS: close_window"
