#!/usr/bin/env bash
# The whole road by the keyboard alone, on the real game: no pointer event after the start. The
# arrows move the focus between the buttons (Tab in the carrier view and the map, whose arrows
# are the camera's and the map's), Enter and Space press; W/A steer, the arrows orbit and aim,
# - and + zoom, N sets the navigation target, I selects an island, Escape goes back.
# Run from the run directory with ORVANE64_BIN set.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xsession.sh"

changed_since() { # name x y w h
    shoot && differs "$1" canvas "$2" "$3" "$4" "$5"
}
keep() { cp "$XS_WORK/canvas.png" "$XS_WORK/$1.png"; }

# Presses the key, one press at a time, until the look shows at the point (at most 16 presses).
focus_onto() { # key file x y
    local presses
    for ((presses = 0; presses < 16; presses++)); do
        shoot && shows canvas "$2" "$3" "$4" && return 0
        press "$1"
    done
    await "$1 did not bring the focus onto $2 at $3,$4" showing "$2" "$3" "$4"
}

# A key held until the rectangle changes from how it was.
hold_until_changed() { # key message x y w h
    keep held
    xdotool keydown "$1"
    await "$2" changed_since held "$3" "$4" "$5" "$6"
    xdotool keyup "$1"
}

xs_start_x 1024x768
xs_start_game
await "the title screen did not appear" on_title

# Title: the first key shows the focus on New, Enter presses it.
xdotool key Right
await "the first arrow did not show the focus on New" showing new_game_hovered.png 16 50
xdotool key Return
await "Enter on New did not open the setup screen" showing right_button_normal.png 60 60

# Setup: the focus starts on Team 1; Down to Small, Space chooses it; Down twice to Start, Enter.
await "the setup screen shows no focus on Team 1" showing blueteam_hovered_active.png 37 21
xdotool key Down
await "Down did not reach Small" showing small_hovered_normal.png 37 29
xdotool key space
await "Space did not choose the small world" showing small_hovered_active.png 37 29
focus_onto Down right_button_hovered.png 60 60
xdotool key Return
await "the carrier view did not appear after the generation" showing view_3p_active.png 5 60

# Carrier view: steer, orbit, zoom.
hold_until_changed w "holding W did not move the velocity bar" 2 16 7 32
hold_until_changed a "holding A did not move the rudder bar" 16 52 32 5
hold_until_changed Right "the right arrow did not orbit the camera" 44 3 17 5
hold_until_changed minus "the minus key did not zoom the camera out" 10 14 44 34

# Turret: Shift+Tab from the first view button goes round to Cargo, Hangar, Turret.
xdotool key Tab
focus_onto shift+Tab view_cockpit_hovered_normal.png 14 60
xdotool key Return
await "Enter on Turret did not open the turret" showing view_cockpit_hovered_active.png 14 60
hold_until_changed Left "the left arrow did not turn the turret" 44 3 17 5

# Hangar: Tab to Hangar, Enter; then Up to the first weapon slot, Enter changes its weapon.
xdotool key Tab
await "Tab did not reach Hangar" showing view_hangar_hovered_normal.png 23 60
xdotool key Return
await "Enter on Hangar did not open the hangar" showing view_hangar_hovered_active.png 23 60
focus_onto Up cannon_hovered_normal.png 21 21
keep hangar
xdotool key Return
await "Enter on the weapon slot did not change its picture" changed_since hangar 17 18 8 6

# Cargo: Down to Hangar, Right to Cargo, Enter; Up to the cannons' plus, Enter; to Order, Enter.
focus_onto Down view_hangar_hovered_active.png 23 60
xdotool key Right
await "Right did not reach Cargo" showing view_cargo_hovered_normal.png 32 60
xdotool key Return
await "Enter on Cargo did not open the cargo hold" showing view_cargo_hovered_active.png 32 60
focus_onto Up plus_button_hovered.png 44 37
keep cargo
xdotool key Return
await "Enter on the plus button ordered nothing" changed_since cargo 4 50 20 5
xdotool key Right
focus_onto Down buy_button_hovered_normal.png 60 53
keep cargo
xdotool key Return
await "Enter on Order did not change the funds" changed_since cargo 36 50 19 5

# Map: Tab round to the Map button, Enter; pan, set the target, select an island.
focus_onto Tab map_button_hovered_normal.png 5 5
xdotool key Return
await "Enter on Map did not open the map" showing map_button_hovered_active.png 5 5
hold_until_changed Right "the right arrow did not pan the map" 44 56 20 6
keep map
xdotool key n
await "N set no navigation target at the map's centre" changed_since map 28 28 8 8
keep map
xdotool key i
await "I selected no island" changed_since map 0 10 64 44

# Escape to the title; Settings by the arrows, Escape back; Escape on the title quits.
xdotool key Escape
await "Escape did not leave the game" on_title
focus_onto Right settings_hovered.png 32 50
xdotool key Return
await "Enter on Settings did not open the settings" showing right_button_normal.png 60 60
xdotool key Escape
await "Escape did not lead back from the settings" on_title
xdotool key Escape
xs_expect_clean_exit "Escape on the title"
echo "keyboard_road: ok"
