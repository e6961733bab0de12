#!/usr/bin/env bash
# The window at its extremes on every screen: the 64x64 minimum (a smaller size is refused), very
# wide, very tall, an odd size, minimised and restored (resized while minimised). On each screen and
# shape the canvas must be the largest centred square (only (7,7,7) outside it, none inside, the same
# picture at every size) and clicks must land on the button under the pointer at every shape. The
# game ends through Quit with status 0.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xsession.sh"

xs_start_x 2200x1300 wm
xs_start_game

# Asks for a size and waits until the window has the size the window manager settles on, and has
# stopped moving (the window manager may shift it back onto the screen after resizing it). The
# pointer is parked first: the game sees the move before the new size, so its first picture at the
# new size shows nothing hovered.
resize() { # w h [expected w h]
    local want="${3:-$1}x${4:-$2}"
    park
    xdotool windowsize "$WINDOW" "$1" "$2"
    settled_at=""
    await "asked for $1x$2" settled "$want"
}
settled() { # WxH
    local last=$settled_at
    xs_geometry
    settled_at="$XS_X $XS_Y"
    why="the window is ${XS_W}x${XS_H} at ($settled_at), not a steady $1"
    [ "${XS_W}x${XS_H}" = "$1" ] && [ "$last" = "$settled_at" ]
}

# Pixels of one colour in a picture.
pixels_of() { # file colour
    convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

# Only the bars outside the square of the last shot are (7,7,7); no art pixel is.
square_ok() {
    local shot="$XS_WORK/window.png" square="$XS_WORK/square.png" w h bars dark
    read -r w h <<<"$(identify -format '%w %h' "$shot")"
    bars=$((w * h - XS_SIDE * XS_SIDE))
    dark=$(pixels_of "$shot" "#070707")
    why="bars: $dark of $bars pixels are (7,7,7)"
    [ "$dark" -eq "$bars" ] || return 1
    convert "$shot" -crop "${XS_SIDE}x${XS_SIDE}+${XS_LEFT}+${XS_TOP}" +repage "$square"
    why="the square holds (7,7,7)"
    [ "$(pixels_of "$square" "#070707")" -eq 0 ]
}

# The canvas shows the image file centred on (x, y) (its transparent pixels aside).
shows_look() { # file x y
    why="canvas does not show $1 at ($2, $3)"
    shows canvas "$@"
}

# The canvas shows the part x y w h of a full-canvas picture.
shows_part() { # file x y w h
    convert "$XS_WORK/canvas.png" -crop "${4}x${5}+${2}+${3}" +repage "$XS_WORK/part.png"
    convert "$PWD/images/$1" -crop "${4}x${5}+${2}+${3}" +repage "$XS_WORK/expected.png"
    why="canvas ($2, $3, $4x$5) is not $1"
    [ "$(compare -metric AE "$XS_WORK/part.png" "$XS_WORK/expected.png" null: 2>&1)" = "0" ]
}

has_colour() { # x y w h colour
    why="no $5 in canvas ($1, $2, $3x$4)"
    [ "$(count canvas "$1" "$2" $(($1 + $3 - 1)) $(($2 + $4 - 1)) "$5")" -gt 0 ]
}

# Which screen the canvas shows.
is_title() { shows_look new_game_normal.png 16 50 && shows_look quit_normal.png 48 50 && has_colour 1 1 50 5 "#D7E7D0"; }
is_settings() { shows_part settings_screen.png 0 0 64 9 && shows_look right_button_normal.png 60 60; }
is_credits() { shows_part credits_screen.png 0 0 64 56 && shows_look left_button_normal.png 5 60; }
is_placeholder() { has_colour 4 29 58 5 "#86949F"; }
is_setup() { shows_part setup_screen.png 0 0 64 16 && shows_look right_button_normal.png 60 60; }
is_generation() { has_colour 2 2 36 5 "#CD7F32" && has_colour 2 8 20 5 "#E3CF57"; }
is_view() { shows_look "$1_button_active.png" "$2" 5; }
is_map() { is_view map 5; }
is_air() { is_view airdrone 21; }
is_ground() { is_view gnddrone 29; }
is_island() { is_view island 37; }
is_carrier() { is_view carrier 13 && shows_look "view_$1_active.png" "$2" 60; }
is_carrier_view() { is_carrier 3p 5; }
is_turret() { is_carrier cockpit 14; }
is_hangar() { is_carrier hangar 23; }
is_cargo() { is_carrier cargo 32; }

# A fresh shot, with the pointer parked, shows the screen in a largest centred square and, for a
# screen that does not move by itself, the same picture as at its first shape (kept as reference).
# Each screen's first shape follows a resize, which shows the pointer as parked (see resize).
looks() { # checker
    why="no screenshot"
    park
    shoot || return 1
    square_ok && "$1" || return 1
    # The title's background sways: its checker looks only at the parts that stay put.
    [ "$1" = is_title ] && return 0
    if [ ! -f "$XS_WORK/reference.png" ]; then
        cp "$XS_WORK/canvas.png" "$XS_WORK/reference.png"
        return 0
    fi
    why="the canvas differs from the one at the first shape"
    [ "$(compare -metric AE "$XS_WORK/canvas.png" "$XS_WORK/reference.png" null: 2>&1)" = "0" ]
}

# Waits until the screen is the one named at the window's shape. A click is only sent once this
# has held at the shape it is sent at, so the game knows the size the click's point is reckoned in.
expect() { # checker what
    screen=$1
    await "$2 at ${XS_W}x${XS_H}" looks "$1"
}

# After a click or key: the next screen, whose picture is new.
arrive() { # checker what
    rm -f "$XS_WORK/reference.png"
    expect "$@"
}

minimise_and_restore() { # checker what
    xdotool windowminimize --sync "$WINDOW"
    # It runs minimised for a moment, then a new size while minimised shows on restoring.
    sleep 0.3
    xdotool windowsize "$WINDOW" 700 900
    xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || xdotool windowmap "$WINDOW"
    settled_at=""
    await "the window did not come back at 700x900" settled 700x900
    expect "$1" "$2 after restoring"
}

# Every shape, then minimised and restored; the window is left at 1024x768.
extremes() { # checker what
    rm -f "$XS_WORK/reference.png"
    resize 1024 768
    expect "$1" "$2"
    resize 16 16 64 64
    expect "$1" "$2"
    resize 2048 72
    expect "$1" "$2"
    resize 96 1152
    expect "$1" "$2"
    resize 1000 640
    expect "$1" "$2"
    minimise_and_restore "$1" "$2"
    resize 1024 768
}

# Resizes and clicks there once the screen shows at that shape.
click_at_shape() { # "w h [expected w h]" x y what
    # shellcheck disable=SC2086
    resize $1
    expect "$screen" "$4 before the click"
    click "$2" "$3"
}

# A large world takes about forty frames; the game is held between looks so that every shape is
# seen while it generates.
run_a_little() {
    kill -CONT "$GAME_PID"
    sleep 0.03
    kill -STOP "$GAME_PID"
}
generating() {
    why="no screenshot"
    run_a_little
    shoot && square_ok && is_generation
}
expect_generation() { # what
    await "generation at ${XS_W}x${XS_H} ($1)" generating
}

# A click on a view button at one shape, then that view at every shape.
view() { # "w h [expected w h]" x y checker what
    click_at_shape "$1" "$2" "$3" "$5"
    arrive "$4" "$5 clicked at ${XS_W}x${XS_H}"
    extremes "$4" "$5"
}

extremes is_title "title"

click_at_shape "96 1152" 32 50 "Settings"
arrive is_settings "Settings clicked at 96x1152"
extremes is_settings "settings"
click_at_shape "16 16 64 64" 60 60 "OK"
arrive is_title "OK clicked at 64x64"

click_at_shape "2048 72" 40 50 "Credits"
arrive is_credits "Credits clicked at 2048x72"
extremes is_credits "credits"
click_at_shape "96 1152" 5 60 "back"
arrive is_title "back clicked at 96x1152"

click_at_shape "1000 640" 24 50 "Continue"
arrive is_placeholder "Continue clicked at 1000x640"
extremes is_placeholder "placeholder"
press Escape
arrive is_title "Escape on the placeholder"

click_at_shape "16 16 64 64" 16 50 "New"
arrive is_setup "New clicked at 64x64"
extremes is_setup "setup"
click_at_shape "2048 72" 53 29 "Large"
await "Large was not chosen at 2048x72" showing large_hovered_active.png 53 29

# Start at 96x1152, and the game stopped as soon as the release is sent: it generates only in the
# slices expect_generation lets it run.
resize 96 1152
arrive is_setup "setup with Large chosen"
move 60 60
await "Start shows no hovered look" showing right_button_hovered.png 60 60
xdotool mousedown 1
await "Start shows no pressed look" showing right_button_pressed.png 60 60
xdotool mouseup 1
kill -STOP "$GAME_PID"

expect_generation "Start clicked at 96x1152"
for shape in "16 16 64 64" "2048 72" "1000 640"; do
    # shellcheck disable=SC2086
    resize $shape
    expect_generation "resized"
done
xdotool windowminimize --sync "$WINDOW"
run_a_little
xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1 || xdotool windowmap "$WINDOW"
expect_generation "minimised and restored"
kill -CONT "$GAME_PID"

# At the last shape of the generation, so that the picture kept at 1024x768 is one drawn after a
# resize with the pointer parked.
arrive is_carrier_view "the in-game screen after generating"
extremes is_carrier_view "carrier view"

# Every view, each chosen at another shape.
view "2048 72" 5 5 is_map "Map"
view "96 1152" 21 5 is_air "Air"
view "16 16 64 64" 29 5 is_ground "Ground"
view "1000 640" 37 5 is_island "Island"
view "2048 72" 13 5 is_carrier_view "Carrier"
view "96 1152" 14 60 is_turret "Turret"
view "16 16 64 64" 23 60 is_hangar "Hangar"
view "1000 640" 32 60 is_cargo "Cargo"
view "2048 72" 5 60 is_carrier_view "View"

press Escape
arrive is_title "Escape in the game"
click_at_shape "96 1152" 48 50 "Quit"
xs_expect_clean_exit "Quit"
echo "PASS: window_extremes"
