#!/usr/bin/env bash
# Runs the real game from a copy of the run directory in which some art is missing or broken: the
# title, a new small game, back to the title and out through Quit. The game must get through all of
# it, exit with status 0 and print exactly one warning line per bad file.
# Run from the run directory with ORVANE64_BIN set; exits 0 when every check holds.
set -euo pipefail

BIN=${ORVANE64_BIN:?ORVANE64_BIN must name the game binary}
RUN_DIR=$(pwd)
export LIBGL_ALWAYS_SOFTWARE=1
WORK=$(mktemp -d)
XVFB_PID=""
GAME_PID=""

cleanup() {
    if [[ -n "$GAME_PID" ]] && kill -0 "$GAME_PID" 2>/dev/null; then kill "$GAME_PID" 2>/dev/null || true; fi
    if [[ -n "$XVFB_PID" ]]; then kill "$XVFB_PID" 2>/dev/null || true; fi
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -f "$WORK/game.out" ]] && sed 's/^/  game: /' "$WORK/game.out" >&2
    exit 1
}

# The copy, with the bad files: each is read on the way through title, setup, generation and game.
GAME_DIR="$WORK/game"
mkdir -p "$GAME_DIR/world"
cp -r "$RUN_DIR/images" "$RUN_DIR/meshes" "$RUN_DIR/fonts" "$GAME_DIR/"
FONT="fonts/CG-pixel-3x5/CG pixel 3x5.ttf"
rm "$GAME_DIR/images/title1_image.png" "$GAME_DIR/images/setup_screen.png" "$GAME_DIR/meshes/sea.glb"
head -c 120 "$RUN_DIR/images/compass_bar.png" >"$GAME_DIR/images/compass_bar.png"
dd if=/dev/zero of="$GAME_DIR/$FONT" bs=1 seek=12 count=96 conv=notrunc status=none
BAD_FILES=("images/title1_image.png" "images/setup_screen.png" "meshes/sea.glb" "images/compass_bar.png" "$FONT")

# A private X server that picks a free display itself.
source "$(dirname "${BASH_SOURCE[0]}")/lib/private_x.sh"
source "$(dirname "${BASH_SOURCE[0]}")/lib/await_exit.sh"
start_private_x 1024x768 "$WORK" || fail "the X server did not start"
XVFB_PID=${PRIVATE_X_PIDS[0]}

(cd "$GAME_DIR" && exec "$BIN" >"$WORK/game.out" 2>&1) &
GAME_PID=$!
for _ in $(seq 200); do
    xdotool search --name "ORVANE64_Game" >/dev/null 2>&1 && break
    sleep 0.1
done
xdotool search --name "ORVANE64_Game" >/dev/null 2>&1 || fail "the game window did not appear"
sleep 1

# Without a window manager the 1024x768 window fills the screen: the canvas is the square
# (128, 0, 768, 768), 12 screen pixels per canvas pixel.
to_screen() { awk -v x="$1" -v y="$2" 'BEGIN { printf "%d %d\n", 128 + x * 12 + 6, y * 12 + 6 }'; }
click() {
    xdotool mousemove $(to_screen "$1" "$2")
    sleep 0.2
    xdotool mousedown 1
    sleep 0.2
    xdotool mouseup 1
    sleep 0.3
}
canvas_shows() { # r,g,b -> true when that colour is somewhere on the canvas square
    import -window root "$WORK/shot.png"
    convert "$WORK/shot.png" -crop 768x768+128+0 +repage -sample 64x64 -format %c histogram:info: |
        grep -q "($1)"
}
escape() {
    xdotool keydown Escape
    sleep 0.2
    xdotool keyup Escape
    sleep 0.5
}

# New, small world, Start; the generation writes its images and opens the carrier view, whose sky
# still shows beside the default cubes that stand in for the missing sea tiles.
click 16 50
click 37 29
click 60 60
for _ in $(seq 100); do
    [[ -f "$GAME_DIR/world/sector_subsector_map.png" ]] && break
    sleep 0.2
done
[[ -f "$GAME_DIR/world/sector_subsector_map.png" ]] || fail "the world was not generated"
sleep 1
xdotool mousemove 0 0
sleep 0.3
canvas_shows 122,197,205 || fail "the carrier view's sky is not drawn"

# Back to the title and out through Quit.
escape
click 48 50
await_exit "$GAME_PID"
[[ -n "$EXIT_STATUS" ]] || fail "Quit did not end the game"
GAME_PID=""
[[ "$EXIT_STATUS" == 0 ]] || fail "the game exited with status $EXIT_STATUS"

# Exactly one warning line per bad file, and no other.
warnings=$(grep -c '^WARNING:' "$WORK/game.out" || true)
[[ "$warnings" == "${#BAD_FILES[@]}" ]] || fail "$warnings warning lines for ${#BAD_FILES[@]} bad files"
for file in "${BAD_FILES[@]}"; do
    count=$(grep '^WARNING:' "$WORK/game.out" | grep -cF "$file" || true)
    [[ "$count" == 1 ]] || fail "$count warning lines name $file"
done
echo "badassets_missing: ok"
