#!/usr/bin/env bash
# A laptop without a middle button, on the real game: Alt with a left drag orbits the camera, Ctrl
# with a left click sets the navigation target on the map. F11 takes the window fullscreen and back
# to the size it had. Run from the run directory with ORVANE64_BIN set.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xsession.sh"

changed_since() { # name x y w h
    shoot && differs "$1" canvas "$2" "$3" "$4" "$5"
}
keep() { cp "$XS_WORK/canvas.png" "$XS_WORK/$1.png"; }

# The pointer goes from canvas point (x0, y) to (x1, y) in small steps, each seen by the game.
drag_across() { # x0 x1 y
    local x
    for ((x = $1; x <= $2; x += 2)); do
        move "$x" "$3"
        sleep 0.05
    done
}

quit_from_the_game() { # where
    press Escape 1 1 40 8
    await "$1: Escape did not leave the game" on_title
    click 48 50
    xs_expect_clean_exit "$1: Quit"
}

# Without a window manager: openbox's own Alt+drag would move the window instead.
xs_start_x 1024x768
xs_start_game
await "the title screen did not appear" on_title
xs_new_small_world

# Alt + left drag: the camera orbits, so the compass turns.
shoot && keep view
move 20 40
xdotool keydown alt
xdotool mousedown 1
drag_across 20 44 40
xdotool mouseup 1
xdotool keyup alt
park
await "Alt and a left drag did not orbit the camera" changed_since view 44 3 17 5

# Ctrl + left click on the map: the navigation target's marker and line appear there.
click 5 5
park
await "the map did not open" showing zoom_1_active.png 5 60
keep map
xdotool keydown ctrl
click 38.5 28.5
xdotool keyup ctrl
park
await "Ctrl and a left click set no navigation target on the map" changed_since map 33 24 11 9
click 13 5
await "the carrier button did not lead back to the carrier view" showing view_3p_active.png 5 60
quit_from_the_game "trackpad"
xs_stop_x

# Under a window manager: F11 fills the screen, and F11 again brings back the window's own size.
window_is() { # WxH
    xs_geometry
    why="the window is ${XS_W}x${XS_H}"
    [ "${XS_W}x${XS_H}" = "$1" ]
}
xs_start_x 1280x1024 wm
xs_start_game
await "the title screen did not appear" on_title
xs_geometry
windowed="${XS_W}x${XS_H}"
[ "$windowed" != 1280x1024 ] || fail "the window opened as large as the screen"
xdotool key F11
await "F11 did not take the window fullscreen" window_is 1280x1024
await "the title screen is not shown fullscreen" on_title
xdotool key F11
await "F11 again did not bring back the window's size" window_is "$windowed"
click 48 50
xs_expect_clean_exit "Quit"
echo "trackpad_fullscreen: ok"
