#!/usr/bin/env bash
# One contact sheet of every baked button: a row per button with its looks side by side (normal,
# hovered, pressed or active, hovered active), each scaled up without smoothing on the dark screen
# colour, so the hovered looks can be checked against the others at a glance.
#   scripts/button_contact_sheet.sh [build-dir] [out.png]
#   (defaults: build, <build-dir>/button_contact_sheet.png)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$repo/build}" && pwd)
out=${2:-$build/button_contact_sheet.png}
images="$build/run/images"
font="$build/run/fonts/CG-pixel-3x5/CG pixel 3x5.ttf"
if [ ! -d "$images" ] || [ ! -f "$font" ]; then
    echo "no baked art in $build/run: build it first" >&2
    exit 1
fi

scale=8                    # the pictures
text_scale=3               # the names, smaller so a row stays short
cell_width=$((12 * scale)) # room for an 8x6 key and for a look's name
cell_height=$((8 * scale))
background="#202020"       # the screen clear colour
label_width=$((16 * 4 * text_scale)) # 16 characters of the 3x5 font

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The 3x5 font is drawn at 6 pixels per em, then enlarged without smoothing, so it stays crisp.
label() { # text width out.png
    convert -background "$background" -fill "#D7E7D0" -font "$font" -pointsize 6 +antialias \
        label:"$1" -sample "${text_scale}00%" -gravity west -extent "${2}x${cell_height}" "$3"
}

# The looks of every kind, left to right; a kind without one leaves its cell empty.
looks=(normal "hovered hovered_normal" "pressed active" hovered_active)
headings=(normal hovered $'pressed\nactive' $'hovered\nactive')

rows=()
label "button" "$label_width" "$work/header_label.png"
header=("$work/header_label.png")
for i in "${!looks[@]}"; do
    label "${headings[$i]}" "$cell_width" "$work/header_$i.png"
    header+=("$work/header_$i.png")
done
convert "${header[@]}" +append "$work/row_header.png"
rows+=("$work/row_header.png")

for source in "$repo"/assets/buttons/*.btn; do
    base=$(basename "$source" .btn)
    label "$base" "$label_width" "$work/$base.label.png"
    cells=("$work/$base.label.png")
    for i in "${!looks[@]}"; do
        picture=""
        for look in ${looks[$i]}; do
            [ -f "$images/${base}_$look.png" ] && picture="$images/${base}_$look.png"
        done
        if [ -n "$picture" ]; then
            convert "$picture" -sample "${scale}00%" -background "$background" -gravity center \
                -extent "${cell_width}x${cell_height}" "$work/$base.$i.png"
        else
            convert -size "${cell_width}x${cell_height}" "xc:$background" "$work/$base.$i.png"
        fi
        cells+=("$work/$base.$i.png")
    done
    convert "${cells[@]}" +append "$work/row_$base.png"
    rows+=("$work/row_$base.png")
done

# Two columns keep the sheet close to square.
half=$(((${#rows[@]} + 1) / 2))
convert "${rows[@]:0:half}" -append "$work/left.png"
convert "$work/row_header.png" "${rows[@]:half}" -append "$work/right.png"
convert "$work/left.png" "$work/right.png" -background "$background" -splice "${scale}x0" +append -strip "$out"
echo "$out"
