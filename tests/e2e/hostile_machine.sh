#!/usr/bin/env bash
# The real game on a hostile machine, each case a small road (title, a new small world, the
# carrier view, back to the title, Quit) that must end with status 0:
# - started with standard input, output and error closed (the X connection must not become
#   descriptor 1, where the first warning would be written into the X stream);
# - with output and error on a pipe whose reader has gone, while a missing sound and a ./world that
#   is a file make it warn at the start and during the generation (SIGPIPE must not end it), and
#   sent SIGPIPE by hand at the title;
# - with a 4096x4096 window icon, larger than X11 takes in one request: one warning, then the road.
# Run from the run directory with ORVANE64_BIN set.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xsession.sh"

# A copy of the run directory for the cases that change it; the checks read the art they look for
# from the run directory, whose art is whole.
make_game_dir() { # name
    local dir="$XS_WORK/$1"
    mkdir -p "$dir/world"
    cp -r images meshes fonts icon sounds "$dir/"
    echo "$dir"
}

road() { # case name
    park
    await "$1: the title screen did not appear" on_title_buttons
    xs_new_small_world
    press Escape 1 1 40 8
    await "$1: Escape did not lead back to the title" on_title_buttons
    click 48 50
    xs_expect_clean_exit "Quit ($1)"
    echo "ok: $1"
}

xs_start_x 1024x768

# Closed outputs: nothing can be read from the game, so only the road and its status tell.
xs_start_game bash -c 'exec "$0" <&- >&- 2>&-' "$ORVANE64_BIN"
road "outputs closed"

# An unread pipe: the reader is gone before the game's first line.
DIR=$(make_game_dir unread_pipe)
rm "$DIR/sounds/ui_press.wav"
rm -r "$DIR/world" && echo "not a folder" >"$DIR/world"
xs_start_game bash -c 'cd "$1" && { "$0" 2>&1 | true; } && exit "${PIPESTATUS[0]}"' "$ORVANE64_BIN" "$DIR"
park
await "unread pipe: the title screen did not appear" on_title_buttons
GAME=$(pgrep -P "$GAME_PID" -x orvane64)
kill -PIPE "$GAME" || fail "no game process to send SIGPIPE to"
road "unread pipe and SIGPIPE"

# A 4096x4096 icon in place of ours.
DIR=$(make_game_dir large_icon)
convert -size 4096x4096 xc:'#20A0C0' "PNG32:$DIR/icon/orvane64.png" || fail "convert made no icon"
xs_start_game env -C "$DIR" "$ORVANE64_BIN"
road "4096x4096 icon"
warnings=$(grep -c '^WARNING:' "$XS_WORK/game.log")
[[ "$warnings" == 1 ]] || fail "4096x4096 icon: $warnings warning lines, not one"
grep -q "Icon of 4096x4096 .* shown at 2047x2047" "$XS_WORK/game.log" || fail "4096x4096 icon: no line says so"
echo "PASS: hostile_machine"
