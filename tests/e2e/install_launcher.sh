#!/usr/bin/env bash
# Installs the game from its build folder into a temporary prefix (with a space in its path) and plays
# it the way an installed Linux game is played: the launcher on the PATH makes the per-user data folder,
# the game starts there, writes its world there and leaves the installed tree untouched; closing the
# window ends it with status 0. A second start through a symlink, with XDG_DATA_HOME set and a stale
# link in the data folder, must work as well.
set -u

source "$(dirname "${BASH_SOURCE[0]}")/lib/xsession.sh"

bin="${ORVANE64_BIN:?ORVANE64_BIN must name the orvane64 binary}"
# The binary lies in <build>/run.
build=$(cd "$(dirname "$bin")/.." && pwd)
run="$build/run"
prefix="$XS_WORK/install root"

# --- install and look at the layout
cmake --install "$build" --prefix "$prefix" >"$XS_WORK/install.log" 2>&1 || { cat "$XS_WORK/install.log" >&2; fail "install"; }
share="$prefix/share/games/orvane64"
[ -x "$prefix/games/orvane64" ] || fail "no launcher in games/"
[ -x "$prefix/libexec/orvane64/orvane64" ] || fail "no game binary in libexec/orvane64/"
for folder in images meshes fonts sounds; do
    diff <(cd "$run/$folder" && find . -type f | sort) <(cd "$share/$folder" && find . -type f | sort) >&2 ||
        fail "share/games/orvane64/$folder does not hold the art of the build"
done
[ -e "$share/world" ] && fail "the installed art has a world folder"
cmp "$run/icon/orvane64.png" "$share/icon/orvane64.png" || fail "share/games/orvane64/icon lacks the window icon"
for size in 16 32 48 64 128 256; do
    cmp "$run/icon/orvane64-$size.png" "$prefix/share/icons/hicolor/${size}x$size/apps/orvane64.png" ||
        fail "no ${size}x$size icon"
done
entry="$prefix/share/applications/orvane64.desktop"
grep -qx "Exec=\"$prefix/games/orvane64\"" "$entry" || fail "the desktop entry does not start the installed launcher"
# Off the icon theme's folders the entry names its largest icon by full path.
grep -qx "Icon=$prefix/share/icons/hicolor/256x256/apps/orvane64.png" "$entry" || fail "the desktop entry has no icon"
installed() {
    (cd "$prefix" && find . -printf '%p %s %m %l\n' | sort && find . -type f -exec md5sum {} + | sort)
}
installed >"$XS_WORK/installed.before"

# The checks read the art from the working directory: the installed art, as the game draws it.
cd "$share" || fail "no share/games/orvane64 in the installed tree"
xs_start_x 1280x1024 wm

# Screens are told by their buttons, with the pointer parked off every button.
world_written() { # data folder
    [ -f "$1/world/sector_subsector_map.png" ] && [ "$(find "$1/world" -name 'island_*.png' | wc -l)" -eq 16 ]
}

# Alt+F4 under openbox asks the window to close, as its close button does.
close_and_expect_success() { # what
    xdotool windowactivate --sync "$WINDOW" >/dev/null 2>&1
    xdotool key --clearmodifiers alt+F4
    xs_expect_clean_exit "$1: closing its window"
}

# The data folder links the installed art and has a world folder.
check_data_folder() { # folder what
    local folder
    for folder in images meshes fonts icon sounds; do
        [ "$(readlink "$1/$folder")" = "$share/$folder" ] || fail "$2: $1/$folder does not link the installed art"
    done
    { [ -d "$1/world" ] && [ ! -L "$1/world" ]; } || fail "$2: no world folder in $1"
}

# --- first start: from the PATH, XDG_DATA_HOME unset, any working directory
home="$XS_WORK/home"
mkdir -p "$home"
xs_start_game env -C / -u XDG_DATA_HOME HOME="$home" PATH="$prefix/games:$PATH" orvane64
park
await "first start: no title screen" on_title_buttons
data="$home/.local/share/orvane64"
check_data_folder "$data" "first start"

# A small world: New, Small, Start; its pictures land in the data folder.
xs_start_small_world
await "the world's sector map and its 16 island images were not written into the data folder" world_written "$data"
close_and_expect_success "first start"

# --- second start: through a symlink, XDG_DATA_HOME with a space, a stale link to repoint
data_home="$XS_WORK/data home"
mkdir -p "$data_home/orvane64"
ln -s "$XS_WORK/gone" "$data_home/orvane64/images"
ln -s "$prefix/games/orvane64" "$XS_WORK/orvane64-link"
xs_start_game env -C "$XS_WORK" HOME="$home" XDG_DATA_HOME="$data_home" "$XS_WORK/orvane64-link"
park
await "second start: no title screen" on_title_buttons
check_data_folder "$data_home/orvane64" "second start"
close_and_expect_success "second start"

installed >"$XS_WORK/installed.after"
diff "$XS_WORK/installed.before" "$XS_WORK/installed.after" >&2 || fail "playing changed the installed tree"
# Options pass through the launcher: a bad seed is refused by the game, status 2, before any window.
status=0
HOME="$home" DISPLAY= "$prefix/games/orvane64" --seed nine >"$XS_WORK/seed.out" 2>&1 || status=$?
[[ $status == 2 ]] || fail "the launcher's --seed nine ended with status $status, not 2"
grep -qx 'usage: orvane64 \[--seed N\] \[--size small|medium|large\]' "$XS_WORK/seed.out" ||
    fail "the launcher's --seed nine gave no usage: $(cat "$XS_WORK/seed.out")"

echo "PASS: install_launcher"
