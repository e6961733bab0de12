#!/usr/bin/env bash
# Installs the game from its build folder into a temporary prefix (with a space in its path) and plays
# it the way an installed Linux game is played: the launcher on the PATH makes the per-user data folder,
# the game starts there, writes its world there and leaves the installed tree untouched; closing the
# window ends it with status 0. A second start through a symlink, with XDG_DATA_HOME set and a stale
# link in the data folder, must work as well.
set -u

bin="${ORVANE64_BIN:?ORVANE64_BIN must name the orvane64 binary}"
# The binary lies in <build>/run.
build=$(cd "$(dirname "$bin")/.." && pwd)
run="$build/run"
work=$(mktemp -d)
prefix="$work/install root"
pids=()
game=""

cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/root.png" ] && cp "$work/root.png" "${TMPDIR:-/tmp}/install_launcher_failure.png" &&
        echo "last screenshot: ${TMPDIR:-/tmp}/install_launcher_failure.png" >&2
    exit 1
}

# --- install and look at the layout
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "install"; }
share="$prefix/share/orvane64"
[ -x "$prefix/bin/orvane64" ] || fail "no launcher in bin/"
[ -x "$prefix/libexec/orvane64/orvane64" ] || fail "no game binary in libexec/orvane64/"
for folder in images meshes fonts; do
    diff <(cd "$run/$folder" && find . -type f | sort) <(cd "$share/$folder" && find . -type f | sort) >&2 ||
        fail "share/orvane64/$folder does not hold the art of the build"
done
[ -e "$share/world" ] && fail "the installed art has a world folder"
[ "$(identify -format '%wx%h' "$prefix/share/icons/hicolor/64x64/apps/orvane64.png" 2>/dev/null)" = 64x64 ] ||
    fail "no 64x64 icon"
entry="$prefix/share/applications/orvane64.desktop"
grep -qx "Exec=\"$prefix/bin/orvane64\"" "$entry" || fail "the desktop entry does not start the installed launcher"
grep -qx "Icon=$prefix/share/icons/hicolor/64x64/apps/orvane64.png" "$entry" || fail "the desktop entry has no icon"
installed() {
    (cd "$prefix" && find . -printf '%p %s %m %l\n' | sort && find . -type f -exec md5sum {} + | sort)
}
installed >"$work/installed.before"

# --- an X server with a window manager
# The X server picks a free display itself, so no other test run's server can be the one used here.
source "$(dirname "${BASH_SOURCE[0]}")/lib/private_x.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/await_exit.sh"
start_private_x 1280x1024 "$work" wm || fail "the X server or the window manager did not start"
pids+=("${PRIVATE_X_PIDS[@]}")

window=""
find_window() {
    window=""
    for _ in $(seq 150); do
        window=$(xdotool search --onlyvisible --name '^ORVANE64_Game$' 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        kill -0 "$game" 2>/dev/null || break
        sleep 0.1
    done
    [ -n "$window" ] || { cat "$work/game.log" >&2; fail "the game window did not appear"; }
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    sleep 0.5
}

# The 1024x768 window shows canvas pixel (x, y) as the 12x12 block at (128 + 12x, 12y).
click() {
    xdotool mousemove --window "$window" $((128 + 12 * $1 + 6)) $((12 * $2 + 6))
    sleep 0.2
    xdotool mousedown 1
    sleep 0.3
    xdotool mouseup 1
    sleep 0.3
}

# The title screen shows its New and Quit buttons (their opaque pixels) in the window.
shows_title() {
    local geometry
    import -window root "$work/root.png" || fail "no screenshot"
    geometry=$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        END { printf "768x768+%d+%d", x + 128, y }')
    convert "$work/root.png" -crop "$geometry" +repage -sample 64x64! "$work/canvas.png"
    local look
    for look in "new_game_normal.png 13 47" "quit_normal.png 45 47"; do
        read -r file x y <<<"$look"
        convert "$work/canvas.png" -crop "6x6+$x+$y" +repage "$work/part.png"
        convert "$work/part.png" "$share/images/$file" -composite "$work/expected.png"
        [ "$(compare -metric AE "$work/part.png" "$work/expected.png" null: 2>&1)" = 0 ] || return 1
    done
}

wait_for_title() {
    for _ in $(seq 20); do
        shows_title && return 0
        sleep 0.25
    done
    fail "$1: no title screen"
}

# Alt+F4 under openbox asks the window to close, as its close button does.
close_and_expect_success() {
    xdotool windowactivate --sync "$window" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+F4
    await_exit "$game"
    [ -n "$EXIT_STATUS" ] || fail "$1: the game did not end after closing its window"
    game=""
    [ "$EXIT_STATUS" -eq 0 ] || { cat "$work/game.log" >&2; fail "$1: the game ended with status $EXIT_STATUS"; }
}

# The data folder links the installed art and has a world folder.
check_data_folder() { # folder what
    local folder
    for folder in images meshes fonts; do
        [ "$(readlink "$1/$folder")" = "$share/$folder" ] || fail "$2: $1/$folder does not link the installed art"
    done
    { [ -d "$1/world" ] && [ ! -L "$1/world" ]; } || fail "$2: no world folder in $1"
}

# --- first start: from the PATH, XDG_DATA_HOME unset, any working directory
home="$work/home"
mkdir -p "$home"
(cd / && exec env -u XDG_DATA_HOME HOME="$home" PATH="$prefix/bin:$PATH" orvane64) >"$work/game.log" 2>&1 &
game=$!
find_window
wait_for_title "first start"
data="$home/.local/share/orvane64"
check_data_folder "$data" "first start"

# A small world: New, Small, Start; its pictures land in the data folder.
click 16 50
click 37 29
click 60 60
for _ in $(seq 100); do
    [ -f "$data/world/sector_subsector_map.png" ] && [ "$(find "$data/world" -name 'island_*.png' | wc -l)" -eq 16 ] &&
        break
    sleep 0.1
done
[ -f "$data/world/sector_subsector_map.png" ] || fail "the world's sector map was not written into the data folder"
[ "$(find "$data/world" -name 'island_*.png' | wc -l)" -eq 16 ] || fail "not every island image is in the data folder"
close_and_expect_success "first start"

# --- second start: through a symlink, XDG_DATA_HOME with a space, a stale link to repoint
data_home="$work/data home"
mkdir -p "$data_home/orvane64"
ln -s "$work/gone" "$data_home/orvane64/images"
ln -s "$prefix/bin/orvane64" "$work/orvane64-link"
(cd "$work" && exec env HOME="$home" XDG_DATA_HOME="$data_home" "$work/orvane64-link") >"$work/game.log" 2>&1 &
game=$!
find_window
wait_for_title "second start"
check_data_folder "$data_home/orvane64" "second start"
close_and_expect_success "second start"

installed >"$work/installed.after"
diff "$work/installed.before" "$work/installed.after" >&2 || fail "playing changed the installed tree"
echo "PASS: install_launcher"
