#!/usr/bin/env bash
# Takes the README's picture of the installed game in a task list: the build installed under /usr
# into a scratch root (as the package lays it out), a private X server with openbox and a tint2
# panel whose launcher shows the desktop entry (its icon from the hicolor theme) and whose task
# list shows the running game's window (the icon the game sets, matched by its class), written to
# docs/screenshots/task-list.png.
#   scripts/task_list_screenshot.sh [build-dir]     (default: build, a Release build)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
out="$repo/docs/screenshots/task-list.png"
source "$repo/scripts/setup.sh"
install_missing_packages "${ORVANE_SCREENSHOT_PACKAGES[@]}"
source "$repo/scripts/lib/private_x.sh"

work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log"
entry="$root/usr/share/applications/orvane64.desktop"
# The entry names /usr/games/orvane64; here the launcher lies in the scratch root.
sed -i "s|^Exec=.*|Exec=\"$root/usr/games/orvane64\"|" "$entry"

cat >"$work/tint2rc" <<EOF
panel_items = LT
panel_size = 100% 40
panel_position = bottom center horizontal
panel_background_id = 1
rounded = 0
border_width = 0
background_color = #1b1b26 100
border_color = #000000 0
rounded = 0
border_width = 1
background_color = #2d2d40 100
border_color = #6c6c8a 100
launcher_padding = 6 4 6
launcher_icon_size = 32
launcher_icon_theme = hicolor
launcher_item_app = $entry
taskbar_mode = single_desktop
task_text = 1
task_icon = 1
task_centered = 0
task_maximum_size = 220 40
task_padding = 6 4 6
task_font_color = #e6e6e6 100
task_active_font_color = #ffffff 100
task_active_background_id = 2
task_background_id = 0
EOF

start_private_x 800x600 "$work" wm || { echo "the X server did not start" >&2; exit 1; }
pids+=("${PRIVATE_X_PIDS[@]}")
# The launcher's icon is looked up by name in the hicolor theme. This tint2 reads a theme's folders
# only in the first place that holds its index, and takes XDG's places with "/.icons" appended; its
# home's ~/.icons, holding the scratch root's icons and the index, is found first.
cp /usr/share/icons/hicolor/index.theme "$root/usr/share/icons/hicolor/"
mkdir -p "$work/panel-home"
ln -s "$root/usr/share/icons" "$work/panel-home/.icons"
HOME="$work/panel-home" tint2 -c "$work/tint2rc" >"$work/tint2.log" 2>&1 &
pids+=($!)
mkdir -p "$work/home"
HOME="$work/home" "$root/usr/games/orvane64" >"$work/game.log" 2>&1 &
pids+=($!)
for _ in $(seq 150); do
    xdotool search --onlyvisible --class '^orvane64$' >/dev/null 2>&1 && break
    sleep 0.1
done
# The game's window at a size that leaves the panel in view, and a moment for the panel to redraw.
xdotool search --onlyvisible --class '^orvane64$' | head -n 1 | xargs -I{} xdotool windowsize {} 512 512 windowmove {} 144 20
sleep 2
mkdir -p "$(dirname "$out")"
import -window root "$out"
echo "$out"
