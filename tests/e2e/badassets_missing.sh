#!/usr/bin/env bash
# Runs the real game from a copy of the run directory in which some art is missing or broken: the
# title, a new small game, back to the title and out through Quit. The game must get through all of
# it, exit with status 0 and print exactly one warning line per bad file.
# Run from the run directory with ORVANE64_BIN set; exits 0 when every check holds. The checks read
# the art they look for from the run directory, whose art is whole.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xsession.sh"

# The copy, with the bad files: each is read on the way through title, setup, generation and game.
GAME_DIR="$XS_WORK/game"
mkdir -p "$GAME_DIR/world"
cp -r images meshes fonts icon sounds "$GAME_DIR/"
FONT="fonts/CG-pixel-3x5/CG pixel 3x5.ttf"
rm "$GAME_DIR/images/title1_image.png" "$GAME_DIR/images/setup_screen.png" "$GAME_DIR/meshes/sea.glb"
head -c 120 images/compass_bar.png >"$GAME_DIR/images/compass_bar.png"
dd if=/dev/zero of="$GAME_DIR/$FONT" bs=1 seek=12 count=96 conv=notrunc status=none
head -c 200 sounds/sea_theme.ogg >"$GAME_DIR/sounds/sea_theme.ogg"
rm "$GAME_DIR/sounds/ui_press.wav"
BAD_FILES=("images/title1_image.png" "images/setup_screen.png" "meshes/sea.glb" "images/compass_bar.png" "$FONT"
    "sounds/sea_theme.ogg" "sounds/ui_press.wav")

# Screens are told by buttons the pointer is kept off, as their backgrounds are among the bad files.
world_written() { [[ -f "$GAME_DIR/world/sector_subsector_map.png" ]]; }
# The carrier view's sky still shows beside the default cubes that stand in for the missing sea.
sky_drawn() {
    shoot && convert "$XS_WORK/canvas.png" -format %c histogram:info: | grep -q "(122,197,205)"
}

# Without a window manager the window fills the screen at (0, 0).
xs_start_x 1024x768
xs_start_game env -C "$GAME_DIR" "$ORVANE64_BIN"
park
await "the title screen did not appear" on_title_buttons

# New, small world, Start; the generation writes its images and opens the carrier view.
click 16 50
park
await "New did not open the setup screen" showing right_button_normal.png 60 60
click 37 29
await "the small world was not chosen" showing small_hovered_active.png 37 29
click 60 60
park
await "the carrier view did not appear after the generation" showing view_3p_active.png 5 60
world_written || fail "the world was not generated"
await "the carrier view's sky is not drawn" sky_drawn

# Back to the title and out through Quit.
press Escape 1 1 40 8
await "Escape did not lead back to the title" on_title_buttons
click 48 50
xs_expect_clean_exit "Quit"

# Exactly one warning line per bad file, and no other.
warnings=$(grep -c '^WARNING:' "$XS_WORK/game.log")
[[ "$warnings" == "${#BAD_FILES[@]}" ]] || fail "$warnings warning lines for ${#BAD_FILES[@]} bad files"
for file in "${BAD_FILES[@]}"; do
    lines=$(grep '^WARNING:' "$XS_WORK/game.log" | grep -cF "$file")
    [[ "$lines" == 1 ]] || fail "$lines warning lines name $file"
done
echo "badassets_missing: ok"
