# shellcheck shell=bash
# Sourced by the end-to-end scripts: a private X server, the game under test, screenshots of its
# canvas, and input in canvas coordinates. Nothing here waits a fixed time for the game: every wait
# polls for what it waits for, within generous limits, so the scripts hold up on a loaded machine
# (sanitizer builds, two cores, other tests running at the same time).
#
# The game's window shows the 64x64 canvas as the largest square centred in it: in the 1024x768
# window it opens with, the square (128, 0, 768, 768), where canvas pixel (x, y) is the 12x12 block
# at window (128 + 12x, 12y).

source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/lib/private_x.sh"

E2E_LIMIT=${E2E_LIMIT:-120}    # seconds one awaited thing may take before the script fails
E2E_HOLD=${E2E_HOLD:-3}        # seconds a press is held at most while nothing shows that it was seen

# Mesa's software renderer: the game needs no GPU here.
export LIBGL_ALWAYS_SOFTWARE=1

XS_WORK=$(mktemp -d)
XS_PIDS=()
GAME_PID=""
WINDOW=""

xs_cleanup() {
    # A game a script has stopped (SIGSTOP) only acts on the kill once it is continued.
    if [[ -n "$GAME_PID" ]]; then kill "$GAME_PID" 2>/dev/null && kill -CONT "$GAME_PID" 2>/dev/null; fi
    for pid in "${XS_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$XS_WORK"
}
trap xs_cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -f "$XS_WORK/window.png" ]]; then
        local keep
        keep="${TMPDIR:-/tmp}/$(basename "$0" .sh)_failure.png"
        cp "$XS_WORK/window.png" "$keep" && echo "last screenshot: $keep" >&2
    fi
    if [[ -s "$XS_WORK/game.log" ]]; then
        echo "--- game output (last lines)" >&2
        tail -n 20 "$XS_WORK/game.log" >&2
    fi
    exit 1
}

# Runs the command until it succeeds; fails the script with the message after E2E_LIMIT seconds,
# or at once when the game under test has ended meanwhile (nothing it would show can come then).
# A command may leave in `why` what it saw the last time; the failure message then says it.
await() { # message command...
    local message=$1 deadline=$((SECONDS + E2E_LIMIT))
    shift
    why=""
    until "$@"; do
        if [[ -n "$GAME_PID" ]] && xs_game_ended; then
            local status=0
            wait "$GAME_PID" || status=$?
            GAME_PID=""
            fail "$message${why:+: $why} (the game ended with status $status)"
        fi
        ((SECONDS < deadline)) || fail "$message${why:+: $why}"
        sleep 0.1
    done
}

# A private X server on a display it picks itself, with -noreset (see private_x.sh).
xs_start_x() { # screen WxH [wm]
    local started=0
    start_private_x "$1" "$XS_WORK" "${2:-}" || started=$?
    # Kept even when it failed: the cleanup must stop a server that is up but not answering.
    XS_PIDS+=("${PRIVATE_X_PIDS[@]}")
    ((started == 0)) || fail "the X server${2:+ or the window manager} did not start"
}

# Stops the X server (and window manager) xs_start_x started, so a script can start another.
xs_stop_x() {
    for pid in "${XS_PIDS[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${XS_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
    XS_PIDS=()
}

xs_quiet() { "$@" >/dev/null 2>&1; }

xs_window_manager_runs() { private_x_window_manager_runs; }

# Starts the game, by default ORVANE64_BIN, else the given command (output in game.log), and waits
# until its window is shown.
xs_start_game() { # [command...]
    if [[ $# == 0 ]]; then set -- "${ORVANE64_BIN:?ORVANE64_BIN must name the game binary}"; fi
    "$@" >"$XS_WORK/game.log" 2>&1 &
    GAME_PID=$!
    await "the game window did not appear" xs_find_window
    if xs_window_manager_runs; then
        xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1
    fi
}

xs_find_window() {
    kill -0 "$GAME_PID" 2>/dev/null || fail "the game ended before showing its window"
    WINDOW=$(xdotool search --onlyvisible --name '^ORVANE64_Game$' 2>/dev/null | head -n 1)
    [[ -n "$WINDOW" ]]
}

# Waits for the game to end and checks it ended with status 0.
xs_expect_clean_exit() { # what ended it
    await "the game did not end after $1" xs_game_ended
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=""
    [[ "$status" == 0 ]] || fail "the game ended with status $status after $1"
}

xs_game_ended() { ! kill -0 "$GAME_PID" 2>/dev/null; }

# Where the window is: XS_X, XS_Y, XS_W, XS_H on the screen, and the canvas square in it, XS_SIDE
# pixels wide at (XS_LEFT, XS_TOP).
xs_geometry() {
    read -r XS_X XS_Y XS_W XS_H < <(xwininfo -id "$WINDOW" 2>/dev/null | awk '
        /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }')
    xs_square "$XS_W" "$XS_H"
}

xs_square() { # w h: sets XS_SIDE, XS_LEFT, XS_TOP
    XS_SIDE=$(($1 < $2 ? $1 : $2))
    XS_LEFT=$((($1 - XS_SIDE) / 2))
    XS_TOP=$((($2 - XS_SIDE) / 2))
}

# Screenshot of the game window (window.png) and of its canvas, 64x64, as NAME.png. Fails (returns
# non-zero) when there is no window to shoot, e.g. while the game is closing or minimised.
shoot() { # [name]
    local name=${1:-canvas} size w h
    # A window that goes away during the shot can leave import waiting: the time limit ends that.
    timeout 20 import -window "$WINDOW" "$XS_WORK/window.png" 2>/dev/null || return 1
    # The square of the shot itself, as the window may have been resized since the last look.
    size=$(identify -format '%w %h' "$XS_WORK/window.png") || return 1
    read -r w h <<<"$size"
    xs_square "$w" "$h"
    convert "$XS_WORK/window.png" -crop "${XS_SIDE}x${XS_SIDE}+${XS_LEFT}+${XS_TOP}" +repage \
        -sample 64x64! "$XS_WORK/$name.png"
}

# r,g,b of pixel (x, y) of a picture: a canvas shot by name, or any file by path.
pixel() { # name-or-file x y
    local file=$1
    [[ -f "$file" ]] || file="$XS_WORK/$1.png"
    convert "${file}[1x1+$2+$3]" -format '%[fx:round(255*u.r)],%[fx:round(255*u.g)],%[fx:round(255*u.b)]' info:
}

# Number of canvas pixels of the colour #rrggbb in the rectangle x0 y0 x1 y1 (corners included).
count() { # name x0 y0 x1 y1 colour
    convert "$XS_WORK/$1.png" -crop "$(($4 - $2 + 1))x$(($5 - $3 + 1))+$2+$3" +repage txt:- | grep -ci "$6"
}

# The canvas shows the image file from the run directory's images/ as the game draws it centred on
# (cx, cy): its corner truncated toward zero; every opaque pixel of the file must match.
shows() { # name file cx cy
    local file="$PWD/images/$2" size w h x y
    size=$(identify -format '%w %h' "$file") || fail "no image $2"
    read -r w h <<<"$size"
    x=$(awk -v c="$3" -v w="$w" 'BEGIN { v = c - w / 2; printf "%d", (v < 0 ? -int(-v) : int(v)) }')
    y=$(awk -v c="$4" -v h="$h" 'BEGIN { v = c - h / 2; printf "%d", (v < 0 ? -int(-v) : int(v)) }')
    convert "$XS_WORK/$1.png" -crop "${w}x${h}+${x}+${y}" +repage -alpha off txt:- >"$XS_WORK/shown.txt"
    convert "$file" txt:- | awk -v shown="$XS_WORK/shown.txt" '
        # "x,y: (r,g,b[,a])  #RRGGBB[AA]  ..." -> RRGGBB[AA]
        function hex(line, parts) { sub(/^[^#]*#/, "", line); split(line, parts, " "); return parts[1] }
        BEGIN { while ((getline line < shown) > 0) if (line !~ /^#/) { split(line, at, ":"); got[at[1]] = hex(line) } }
        /^#/ { next }
        { split($0, at, ":"); h = hex($0)
          if (length(h) == 8 && substr(h, 7, 2) != "FF") next
          opaque++
          if (got[at[1]] != substr(h, 1, 6)) bad++ }
        END { exit !(opaque > 0 && bad == 0) }'
}

# Checks for `await`, each on a fresh shot (canvas.png).
# The title screen: its version text, in the caption colour.
on_title() { shoot && [ "$(count canvas 1 1 51 5 "#D7E7D0")" -gt 0 ]; }
# The title screen by its New and Quit buttons (with the pointer parked), whatever its text.
on_title_buttons() { showing new_game_normal.png 16 50 && showing quit_normal.png 48 50; }
# Every listed canvas point has the colour the image file from images/ has there.
on_art() { # file x y ...
    local file=$1
    shift
    shoot || return 1
    while [ $# -gt 0 ]; do
        [ "$(pixel canvas "$1" "$2")" = "$(pixel "$PWD/images/$file" "$1" "$2")" ] || return 1
        shift 2
    done
}
# The image file drawn centred on (cx, cy), as by `shows`.
showing() { # file cx cy
    shoot && shows canvas "$@"
}

# Canvas shots A and B differ somewhere in the rectangle x y w h.
differs() { # nameA nameB x y w h
    local count
    count=$(compare -metric AE "$XS_WORK/$1.png[$5x$6+$3+$4]" "$XS_WORK/$2.png[$5x$6+$3+$4]" null: 2>&1)
    [[ "${count%% *}" != "0" ]]
}

# A fresh shot differs from shot NAME in the rectangle; once the game has ended, nothing will.
xs_changed_from() { # name x y w h
    xs_game_ended && return 0
    shoot now || return 0
    differs "$1" now "$2" "$3" "$4" "$5"
}

# Window coordinates of the centre of canvas pixel (x, y); fractions and points off the canvas work.
xs_at() { # x y
    xs_geometry
    awk -v left="$XS_LEFT" -v top="$XS_TOP" -v side="$XS_SIDE" -v x="$1" -v y="$2" \
        'BEGIN { printf "%d %d\n", left + (x + 0.5) * side / 64, top + (y + 0.5) * side / 64 }'
}

move() { # x y
    # shellcheck disable=SC2046
    xdotool mousemove --window "$WINDOW" $(xs_at "$1" "$2")
}

# Rests the pointer where no button is, at the same point of the window whatever its shape: beside
# the canvas, or on its left edge when the window is 64x64. The game knows the pointer only from its
# moves, in window coordinates, so a resize after parking leaves it parked there too.
park() {
    xdotool mousemove --window "$WINDOW" 0 40
}

# From the title screen: New, the world's size (small, medium or large), Start (the generation
# begins).
xs_start_world() { # size
    local x
    case $1 in small) x=37 ;; medium) x=45 ;; large) x=53 ;; *) fail "no world size $1" ;; esac
    click 16 50
    park
    await "New did not open the setup screen" showing right_button_normal.png 60 60
    click "$x" 29
    await "the $1 world was not chosen" showing "$1_hovered_active.png" "$x" 29
    click 60 60
}
xs_start_small_world() { xs_start_world small; }

# The same, and the carrier view once the world is made.
xs_new_small_world() {
    xs_start_small_world
    park
    await "the carrier view did not appear after the generation" showing view_3p_active.png 5 60
}

# Holds the current input for at least a moment, and until the canvas rectangle changes (the game
# has drawn a frame that saw it), but at most E2E_HOLD seconds where nothing there changes.
xs_hold_until_drawn() { # x y w h
    local deadline=$((SECONDS + E2E_HOLD))
    sleep 0.2
    until xs_changed_from before "$@"; do
        ((SECONDS < deadline)) || return 0
        sleep 0.05
    done
}

# A click the game cannot miss however slowly it runs: the hover, the press and the release are
# each kept until the button under the point shows its new look (or E2E_HOLD seconds), so the
# game has seen each of them before the next one, and the pointer stays until the release is seen
# (a release off the button is no click).
click() { # x y [mouse button: 1 left, 2 middle, 3 right]
    local x0 y0
    x0=$(awk -v v="$1" 'BEGIN { printf "%d", v - 2 }')
    y0=$(awk -v v="$2" 'BEGIN { printf "%d", v - 2 }')
    shoot before || true
    move "$1" "$2"
    xs_hold_until_drawn "$x0" "$y0" 4 4
    shoot before || true
    xdotool mousedown "${3:-1}"
    xs_hold_until_drawn "$x0" "$y0" 4 4
    shoot before || true
    xdotool mouseup "${3:-1}"
    xs_hold_until_drawn "$x0" "$y0" 4 4
}

# A key press held until the canvas rectangle changes (or E2E_HOLD seconds); the whole canvas by
# default, a part where nothing else moves when the scene does.
press() { # key [x y w h]
    shoot before || true
    xdotool keydown "$1"
    xs_hold_until_drawn "${2:-0}" "${3:-0}" "${4:-64}" "${5:-64}"
    xdotool keyup "$1"
}
