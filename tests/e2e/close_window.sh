#!/usr/bin/env bash
# Closing the window the way a window manager's close button does ends the game with status 0.
# Also checks that the 1024x768 window shows the canvas letterboxed at (128, 0, 768, 768).
# Run from the run directory with ORVANE64_BIN set.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xsession.sh"

window_pixel() { pixel "$XS_WORK/window.png" "$1" "$2"; }

xs_start_x 1280x1024 wm
xs_start_game
await "the title screen did not appear" on_title

size=$(identify -format '%wx%h' "$XS_WORK/window.png")
[ "$size" = "1024x768" ] || fail "window is $size, not 1024x768"

# Outside the square: the window's own background.
for at in "0 0" "127 384" "127 767" "896 0" "1023 384" "896 767"; do
    # shellcheck disable=SC2086
    colour=$(window_pixel $at)
    [ "$colour" = "7,7,7" ] || fail "pixel ($at) outside the canvas is $colour, not 7,7,7"
done
# Inside: every canvas pixel is a 12x12 block of one colour, the first one starting at x 128.
for block in "128 0" "500 300" "884 756"; do
    read -r bx by <<<"$block"
    first=$(window_pixel "$bx" "$by")
    last=$(window_pixel $((bx + 11)) $((by + 11)))
    [ "$first" = "$last" ] || fail "canvas block at ($block) is not one colour: $first vs $last"
done

# The window manager's close: Alt+F4 under openbox sends WM_DELETE_WINDOW. On a loaded machine
# openbox can still be settling the window and let the keys pass by, so the request is repeated
# every few seconds until the game has ended; one that arrives must end it with status 0.
next_close=0
close_requested() {
    xs_game_ended && return 0
    if ((SECONDS >= next_close)); then
        xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1
        xdotool key --clearmodifiers alt+F4
        next_close=$((SECONDS + 3))
    fi
    return 1
}
await "the game did not end after the close request" close_requested
xs_expect_clean_exit "the close request"
echo "PASS: close_window"
