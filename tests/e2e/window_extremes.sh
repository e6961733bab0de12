#!/usr/bin/env bash
# The window at its extremes on every screen: the 64x64 minimum (a smaller size is refused), very
# wide, very tall, an odd size, minimised and restored (resized while minimised). On each screen and
# shape the canvas must be the largest centred square (only (7,7,7) outside it, none inside, the same
# picture at every size) and clicks must land on the button under the pointer at every shape. The
# game ends through Quit with status 0.
set -u

bin="${ORVANE64_BIN:?ORVANE64_BIN must name the orvane64 binary}"
images="$PWD/images"
work=$(mktemp -d)
pids=()
game=""

cleanup() {
    # A game stopped in the middle of the generation check must be able to receive the kill.
    [ -n "$game" ] && kill -CONT "$game" 2>/dev/null && kill "$game" 2>/dev/null
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/root.png" ] && cp "$work/root.png" "${TMPDIR:-/tmp}/window_extremes_failure.png" &&
        echo "last screenshot: ${TMPDIR:-/tmp}/window_extremes_failure.png" >&2
    exit 1
}

# The X server picks a free display itself, so no other test run's server can be the one used here.
source "$(dirname "${BASH_SOURCE[0]}")/lib/private_x.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/await_exit.sh"
start_private_x 2200x1300 "$work" wm || fail "the X server or the window manager did not start"
pids+=("${PRIVATE_X_PIDS[@]}")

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

# Window position and size on the screen: gx gy gw gh, and the square m at (ox, oy) in the window.
geometry() {
    read -r gx gy gw gh < <(xwininfo -id "$window" | awk '
        /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }')
    m=$((gw < gh ? gw : gh))
    ox=$(((gw - m) / 2))
    oy=$(((gh - m) / 2))
}

alive() {
    kill -0 "$game" 2>/dev/null && return 0
    local status=0
    wait "$game" || status=$?
    game=""
    cat "$work/game.log" >&2
    fail "the game is gone, status $status ($1)"
}

# Asks for a size and waits until the window has the size the window manager settles on, and has
# stopped moving (the window manager may shift it back onto the screen after resizing it).
resize() { # w h [expected w h]
    local want="${3:-$1}x${4:-$2}" last=""
    xdotool windowsize "$window" "$1" "$2"
    for _ in $(seq 50); do
        sleep 0.1
        geometry
        [ "${gw}x${gh}" = "$want" ] && [ "$last" = "$gx $gy" ] && return 0
        last="$gx $gy"
    done
    fail "asked for $1x$2, the window is ${gw}x${gh}, not $want"
}

# Window point of canvas point (x, y): square origin + (x + 0.5) * m / 64.
window_point() {
    awk -v ox="$ox" -v oy="$oy" -v m="$m" -v x="$1" -v y="$2" \
        'BEGIN { printf "%d %d", ox + (x + 0.5) * m / 64, oy + (y + 0.5) * m / 64 }'
}

# The pointer rests where no widget is: in a bar beside the square, or at the canvas's left edge.
park() {
    geometry
    local at
    if [ "$gw" -gt "$gh" ]; then
        at="$((ox / 2)) $((gh / 2))"
    elif [ "$gh" -gt "$gw" ]; then
        at="$((gw / 2)) $((oy / 2))"
    else
        at=$(window_point -0.4 40)
    fi
    # shellcheck disable=SC2086
    xdotool mousemove --window "$window" $at
}

press_and_release() { # canvas x y
    geometry
    # shellcheck disable=SC2046
    xdotool mousemove --window "$window" $(window_point "$1" "$2")
    sleep 0.2
    # Held for longer than a slow (sanitized, loaded) frame, so the press is seen on its own.
    xdotool mousedown 1
    sleep 0.3
    xdotool mouseup 1
}

click() { # canvas x y
    press_and_release "$1" "$2"
    # The button must see the release while the pointer is still over it.
    sleep 0.3
}

escape() {
    xdotool keydown Escape
    sleep 0.3
    xdotool keyup Escape
    sleep 0.3
}

# Pixels of one colour in a picture.
count() { # file colour
    convert "$1" -fill black +opaque "$2" -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:
}

# Shoots the screen: win.png (the window), canvas.png (the square sampled at its 64x64 pixel centres).
shoot() {
    geometry
    import -window root "$work/root.png" || fail "no screenshot"
    convert "$work/root.png" -crop "${gw}x${gh}+${gx}+${gy}" +repage "$work/win.png"
    convert "$work/win.png" -crop "${m}x${m}+${ox}+${oy}" +repage "$work/square.png"
    convert "$work/square.png" -sample 64x64! "$work/canvas.png"
}

# Only the bars outside the square are (7,7,7); no art pixel is.
square_ok() {
    why="bars: $(count "$work/win.png" "#070707") of $((gw * gh - m * m)) pixels are (7,7,7)"
    [ "$(count "$work/win.png" "#070707")" -eq $((gw * gh - m * m)) ] || return 1
    why="the square holds (7,7,7)"
    [ "$(count "$work/square.png" "#070707")" -eq 0 ]
}

# The canvas shows the image file with its centre at canvas (x, y) (its transparent pixels aside).
shows() { # file x y
    local size w h
    size=$(identify -format '%w %h' "$images/$1")
    read -r w h <<<"$size"
    convert "$work/canvas.png" -crop "${w}x${h}+$(($2 - w / 2))+$(($3 - h / 2))" +repage "$work/part.png"
    convert "$work/part.png" "$images/$1" -composite "$work/expected.png"
    why="canvas does not show $1 at ($2, $3)"
    [ "$(compare -metric AE "$work/part.png" "$work/expected.png" null: 2>&1)" = "0" ]
}

# The canvas shows the part x y w h of a full-canvas picture.
shows_part() { # file x y w h
    convert "$work/canvas.png" -crop "${4}x${5}+${2}+${3}" +repage "$work/part.png"
    convert "$images/$1" -crop "${4}x${5}+${2}+${3}" +repage "$work/expected.png"
    why="canvas ($2, $3, $4x$5) is not $1"
    [ "$(compare -metric AE "$work/part.png" "$work/expected.png" null: 2>&1)" = "0" ]
}

has_colour() { # x y w h colour
    convert "$work/canvas.png" -crop "${3}x${4}+${1}+${2}" +repage "$work/part.png"
    why="no $5 in canvas ($1, $2, $3x$4)"
    [ "$(count "$work/part.png" "$5")" -gt 0 ]
}

# Which screen the canvas shows.
is_title() { shows new_game_normal.png 16 50 && shows quit_normal.png 48 50 && has_colour 1 1 50 5 "#D7E7D0"; }
is_settings() { shows_part settings_screen.png 0 0 64 9 && shows right_button_normal.png 60 60; }
is_credits() { shows_part credits_screen.png 0 0 64 56 && shows left_button_normal.png 5 60; }
is_placeholder() { has_colour 4 29 58 5 "#86949F"; }
is_setup() { shows_part setup_screen.png 0 0 64 16 && shows right_button_normal.png 60 60; }
is_generation() { has_colour 2 2 36 5 "#CD7F32" && has_colour 2 8 20 5 "#E3CF57"; }
is_view() { shows "$1_button_active.png" "$2" 5; }
is_map() { is_view map 5; }
is_air() { is_view airdrone 21; }
is_ground() { is_view gnddrone 29; }
is_island() { is_view island 37; }
is_carrier() { is_view carrier 13 && shows "view_$1_active.png" "$2" 60; }
is_carrier_view() { is_carrier 3p 5; }
is_turret() { is_carrier cockpit 14; }
is_hangar() { is_carrier hangar 23; }
is_cargo() { is_carrier cargo 32; }

reference=""
# Waits (shooting again) until the screen is the one named, in a largest centred square, and, for a
# screen that does not move by itself, the same picture as at its first shape.
expect() { # checker what
    why="no screenshot yet"
    for _ in $(seq 40); do
        alive "$2"
        park
        sleep 0.25
        shoot
        if square_ok && "$1"; then
            # The title's background sways: its checker looks only at the parts that stay put.
            if [ "$1" = is_title ]; then
                return 0
            fi
            if [ -z "$reference" ]; then
                cp "$work/canvas.png" "$work/reference.png"
                reference=yes
                return 0
            fi
            why="the canvas differs from the one at the first shape"
            [ "$(compare -metric AE "$work/canvas.png" "$work/reference.png" null: 2>&1)" = "0" ] && return 0
        fi
    done
    fail "$2 at ${gw}x${gh}: $why"
}

# After a click or key: the next screen, whose picture is new.
arrive() { # checker what
    reference=""
    expect "$@"
}

minimise_and_restore() { # checker what
    xdotool windowminimize --sync "$window"
    sleep 0.3
    alive "$2 while minimised"
    # A new size while minimised shows on restoring.
    xdotool windowsize "$window" 700 900
    xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowmap "$window"
    for _ in $(seq 50); do
        geometry
        [ "${gw}x${gh}" = "700x900" ] && break
        sleep 0.1
    done
    expect "$1" "$2 after restoring"
}

# Every shape, then minimised and restored; the window is left at 1024x768.
extremes() { # checker what
    reference=""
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

# A large world takes about forty frames; the game is held between looks so that every shape is
# seen while it generates.
run_a_little() {
    kill -CONT "$game"
    sleep 0.03
    kill -STOP "$game"
}
expect_generation() { # what
    why="no screenshot yet"
    for _ in $(seq 100); do
        alive "$1"
        run_a_little
        shoot
        square_ok && is_generation && return 0
    done
    fail "generation at ${gw}x${gh} ($1): $why"
}

# A click on a view button at one shape, then that view at every shape.
view() { # "w h [expected w h]" x y checker what
    # shellcheck disable=SC2086
    resize $1
    click "$2" "$3"
    arrive "$4" "$5 clicked at ${gw}x${gh}"
    extremes "$4" "$5"
}

extremes is_title "title"

resize 96 1152
click 32 50
arrive is_settings "Settings clicked at 96x1152"
extremes is_settings "settings"
resize 16 16 64 64
click 60 60
arrive is_title "OK clicked at 64x64"

resize 2048 72
click 40 50
arrive is_credits "Credits clicked at 2048x72"
extremes is_credits "credits"
resize 96 1152
click 5 60
arrive is_title "back clicked at 96x1152"

resize 1000 640
click 24 50
arrive is_placeholder "Continue clicked at 1000x640"
extremes is_placeholder "placeholder"
escape
arrive is_title "Escape on the placeholder"

resize 16 16 64 64
click 16 50
arrive is_setup "New clicked at 64x64"
extremes is_setup "setup"
resize 2048 72
click 53 29
resize 96 1152
press_and_release 60 60
kill -STOP "$game"

expect_generation "Start clicked at 96x1152"
for shape in "16 16 64 64" "2048 72" "1000 640"; do
    # shellcheck disable=SC2086
    resize $shape
    expect_generation "resized"
done
xdotool windowminimize --sync "$window"
run_a_little
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || xdotool windowmap "$window"
expect_generation "minimised and restored"
kill -CONT "$game"

resize 1024 768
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

escape
arrive is_title "Escape in the game"
resize 96 1152
click 48 50

await_exit "$game"
[ -n "$EXIT_STATUS" ] || fail "the game did not end after Quit"
game=""
[ "$EXIT_STATUS" -eq 0 ] || { cat "$work/game.log" >&2; fail "the game ended with status $EXIT_STATUS"; }
echo "PASS: window_extremes"
