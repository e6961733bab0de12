#!/usr/bin/env bash
# A laptop without a middle button under a window manager that takes Alt with a left drag for
# itself (openbox, as most Linux desktops): Shift with a left drag orbits the camera, and the window
# stays where it was. Run from the run directory with ORVANE64_BIN set.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xsession.sh"

changed_since() { # name x y w h
    shoot && differs "$1" canvas "$2" "$3" "$4" "$5"
}

xs_start_x 1280x1024 wm
xs_start_game
await "the title screen did not appear" on_title
xs_new_small_world

xs_geometry
placed="$XS_X,$XS_Y ${XS_W}x${XS_H}"
shoot && cp "$XS_WORK/canvas.png" "$XS_WORK/view.png"
move 20 40
xdotool keydown shift
xdotool mousedown 1
for ((x = 20; x <= 44; x += 2)); do
    move "$x" 40
    sleep 0.05
done
xdotool mouseup 1
xdotool keyup shift
park
await "Shift and a left drag did not orbit the camera under the window manager" changed_since view 44 3 17 5
xs_geometry
[ "$XS_X,$XS_Y ${XS_W}x${XS_H}" = "$placed" ] ||
    fail "the window manager moved the window ($placed became $XS_X,$XS_Y ${XS_W}x${XS_H})"

press Escape 1 1 40 8
await "Escape did not leave the game" on_title
click 48 50
xs_expect_clean_exit "Quit"
echo "shift_orbit: ok"
