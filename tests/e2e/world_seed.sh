#!/usr/bin/env bash
# The real binary with --seed and --size: bad values are refused before anything opens (one line
# saying why, the usage, status 2, no window, nothing written); two runs with the same seed and size
# print the same seed line and write byte-identical world files.
# Run from the run directory with ORVANE64_BIN set.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xsession.sh"

bin="${ORVANE64_BIN:?ORVANE64_BIN must name the game binary}"
GAME_DIR="$XS_WORK/game"
mkdir -p "$GAME_DIR"
for folder in images meshes fonts icon sounds; do ln -s "$PWD/$folder" "$GAME_DIR/$folder"; done
cd "$GAME_DIR"

usage="usage: orvane64 [--seed N] [--size small|medium|large]"
refused() { # expected reason, then the arguments
    local reason=$1
    shift
    local status=0
    DISPLAY= "$bin" "$@" >"$XS_WORK/out" 2>"$XS_WORK/err" || status=$?
    [[ $status == 2 ]] || fail "orvane64 $* ended with status $status, not 2"
    [[ ! -s "$XS_WORK/out" ]] || fail "orvane64 $* printed on its standard output"
    [[ "$(cat "$XS_WORK/err")" == "orvane64: $reason"$'\n'"$usage" ]] ||
        fail "orvane64 $* said: $(cat "$XS_WORK/err")"
    [[ ! -e world ]] || fail "orvane64 $* made the world folder"
}
refused 'the seed must be a whole number from 0 to 4294967295, not "abc"' --seed abc
refused 'the seed must be a whole number from 0 to 4294967295, not "4294967296"' --seed 4294967296
refused 'the seed must be a whole number from 0 to 4294967295, not "-3"' --seed -3
refused '--seed needs a value' --seed
refused 'the size must be small, medium or large, not "tiny"' --seed 5 --size tiny
refused 'unknown option "--sed"' --sed 5

# A world of seed 12345, large (the setup screen starts on it), twice.
xs_start_x 1280x1024
play_seeded_world() { # copy folder
    rm -rf world
    xs_start_game "$bin" --seed 12345 --size large
    await "the title screen did not appear" on_title
    click 16 50
    park
    await "New did not open the setup screen" showing right_button_normal.png 60 60
    showing large_active.png 53 29 || showing large_hovered_active.png 53 29 ||
        fail "the setup screen did not start on the large world"
    click 60 60
    park
    await "the carrier view did not appear after the generation" showing view_3p_active.png 5 60
    grep -qx "world seed 12345 size large" "$XS_WORK/game.log" || fail "no seed line: $(cat "$XS_WORK/game.log")"
    press Escape 1 1 40 8
    await "Escape did not leave the game" on_title
    click 48 50
    xs_expect_clean_exit "Quit"
    cp -r world "$1"
}
play_seeded_world "$XS_WORK/first"
play_seeded_world "$XS_WORK/second"
[[ $(ls "$XS_WORK/first" | wc -l) == 33 ]] || fail "the large world wrote $(ls "$XS_WORK/first" | wc -l) files, not 33"
diff -r "$XS_WORK/first" "$XS_WORK/second" >&2 || fail "one seed wrote two different worlds"
echo "world_seed: ok"
