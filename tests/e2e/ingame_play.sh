#!/usr/bin/env bash
# Plays a short small game through the in-game views on a private X server: steer, set a
# navigation target on the map, change a drone's weapon, order supplies, back to the title, quit.
# Run from the run directory with ORVANE64_BIN set; exits 0 when every check holds.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xsession.sh"

# Screens and views are told by a look only they show there, with the pointer parked off every
# button; each check takes a fresh shot (canvas.png), so `await` can poll it.
changed_since() { # name x y w h
    shoot && differs "$1" canvas "$2" "$3" "$4" "$5"
}
keep() { cp "$XS_WORK/canvas.png" "$XS_WORK/$1.png"; }

# Without a window manager the window fills the screen at (0, 0).
xs_start_x 1024x768
xs_start_game
await "the title screen did not appear" on_title

# Title -> setup: small world -> generation -> the in-game screen's carrier view.
xs_new_small_world
keep view

# Full ahead: the velocity cursor climbs up its bar while W is held.
xdotool keydown w
await "holding W did not move the velocity bar" changed_since view 2 16 7 32
xdotool keyup w

# The map: a right click sets the navigation target; its marker and line appear there.
click 5 5
park
await "the map did not open" showing zoom_1_active.png 5 60
keep map
click 38.5 28.5 3
park
await "the right click set no navigation target on the map" changed_since map 33 24 11 9

# The hangar: a click on the first weapon slot of row 0 changes its picture.
click 13 5
await "the carrier button did not lead back to the carrier view" showing view_3p_active.png 5 60
click 23 60
await "the hangar did not open" showing cannon_normal.png 21 21
move 21 21
await "the weapon slot shows no hovered look" showing cannon_hovered_normal.png 21 21
keep hangar
click 21 21
await "the weapon slot did not change its picture" changed_since hangar 17 18 8 6

# The cargo hold: one cannon ordered takes its price from the funds.
click 32 60
park
await "the cargo hold did not open" showing plus_button_normal.png 44 21
keep cargo
click 44 37
await "the plus button ordered nothing" changed_since cargo 4 50 20 5
click 60 53
park
await "the order did not change the funds" changed_since cargo 36 50 19 5

# Escape leads back to the title screen (held until the view buttons are gone), whose Quit ends
# the game cleanly.
press Escape 1 1 40 8
await "Escape did not leave the game" on_title
click 48 50
xs_expect_clean_exit "Quit"
echo "ingame_play: ok"
