#!/usr/bin/env bash
# What a player hears, recorded by OpenAL Soft's wave writer (ALSOFT_CONF names a config with
# drivers=wave and the file) on one road: the title, New, a small world, the carrier view at rest,
# full ahead in two steps, M twice, back to the title and Quit. Three runs of it:
#  1. without the music and the sea (their files taken away: one warning each), so that what is
#     left can be told apart: silence before the first sound, the click within 100 ms of the press,
#     silence at rest, the engine louder at the higher speed, digital silence while muted and the
#     engine again after;
#  2. every sound: no warning, the title theme quiet but there, no sample at full scale, digital
#     silence while muted;
#  3. no device (drivers=nosuch): the whole road, one warning, status 0.
# Run from the run directory with ORVANE64_BIN set. Times are seconds of the recording: a mark is
# how much the writer has written when something happens, and the road waits for the recording to
# pass a mark by so much instead of sleeping, so a loaded machine cannot shift what is measured.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xsession.sh"
MEASURE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lib/measure_sound.py"
# ctest gives the other tests OpenAL Soft's null output; each run here names its own.
unset ALSOFT_DRIVERS

declare -A MARK
RECORDING=false # the run writes a recording, whose marks and waits mean something
LAYOUT="0 1"     # where the recording's samples start, and its bytes a second
recorded() { awk -v size="$(stat -c %s "$WAV")" -v layout="$LAYOUT" 'BEGIN { split(layout, l, " "); printf "%.3f", (size - l[1]) / l[2] }'; }
mark() { if $RECORDING; then MARK[$1]=$(recorded); fi; }
after() { awk -v t="${MARK[$1]}" -v d="$2" 'BEGIN { printf "%.3f", t + d }'; }
holds() { awk "BEGIN { exit !($*) }"; } # an awk comparison of numbers
reached() { holds "$(recorded) >= $1"; }
header_written() { [[ -s $WAV ]] && LAYOUT=$(python3 "$MEASURE" "$WAV" layout 2>/dev/null); }
passes() { # mark seconds: waits until the recording holds that much after the mark
    if $RECORDING; then await "the recording stopped before $1 + $2 s" reached "$(after "$1" "$2")"; fi
}

key() { # key seconds
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

road() {
    park
    await "the title screen did not appear" on_title_buttons
    mark title
    passes title 2.5
    mark hover
    move 16 50
    await "New shows no hovered look" showing new_game_hovered.png 16 50
    mark hovered
    passes hovered 0.3
    # Marked once the press has gone to the X server, which hands it on at once.
    xdotool mousedown 1
    mark press
    await "New shows no pressed look" showing new_game_pressed.png 16 50
    # Released on the button, which the game must see before the pointer leaves.
    xdotool mouseup 1
    xs_hold_until_drawn 14 48 4 4
    park
    await "New did not open the setup screen" showing right_button_normal.png 60 60
    click 37 29
    await "the small world was not chosen" showing small_hovered_active.png 37 29
    click 60 60
    park
    await "the carrier view did not appear after the generation" showing view_3p_active.png 5 60
    mark arrived
    passes arrived 1.5 # the world's chime has played out
    mark rest
    passes rest 1
    key w 0.4
    mark slower
    passes slower 0.3
    mark slow
    passes slow 0.7
    key w 1
    mark faster
    passes faster 0.3
    mark fast
    passes fast 0.7
    key m 0.15
    mark muted
    passes muted 1.2
    key m 0.15
    mark unmuted
    passes unmuted 1
    press Escape 1 1 40 8
    await "Escape did not leave the game" on_title_buttons
    click 48 50
    xs_expect_clean_exit "Quit"
}

# play NAME DRIVER [sound file left out...]: the road from a copy of the run directory.
play() {
    local name=$1 driver=$2 file
    shift 2
    GAME_DIR="$XS_WORK/$name"
    mkdir -p "$GAME_DIR/world"
    ln -s "$PWD/images" "$PWD/meshes" "$PWD/fonts" "$PWD/icon" "$GAME_DIR/"
    cp -r sounds "$GAME_DIR/"
    for file in "$@"; do rm "$GAME_DIR/sounds/$file"; done
    WAV="$XS_WORK/$name.wav"
    printf '[general]\ndrivers=%s\nperiod_size=256\n[wave]\nfile=%s\n' "$driver" "$WAV" >"$XS_WORK/$name.conf"
    RECORDING=false
    xs_start_game env -C "$GAME_DIR" ALSOFT_CONF="$XS_WORK/$name.conf" "$ORVANE64_BIN"
    if [[ $driver == wave ]]; then
        await "the wave writer made no file" header_written
        RECORDING=true
    fi
    road
    WARNINGS=$(grep -c '^WARNING:' "$XS_WORK/game.log")
}

window() { python3 "$MEASURE" "$WAV" window "$@"; }
# Checks of every recording: digital silence while muted; nothing at or past full scale, nothing
# that is not a number. Leaves the length and the peak in LENGTH and PEAK.
expect_muted_and_unclipped() { # run name
    local muted bad
    muted=$(peak "$(after muted 0.2)" "$(after muted 1.1)")
    holds "$muted == 0" || fail "$1: sound while muted (peak $muted)"
    read -r LENGTH PEAK bad <<<"$(python3 "$MEASURE" "$WAV" whole)"
    holds "$bad == 0 && $PEAK < 1" || fail "$1: peak $PEAK, $bad samples not finite"
}
rms() { window "$@" | cut -d' ' -f1; }
peak() { window "$@" | cut -d' ' -f2; }

# Without a window manager the window fills the screen at (0, 0).
xs_start_x 1024x768

# --- 1: the effects alone
play effects wave title_theme.ogg sea_theme.ogg sea.ogg
[[ $WARNINGS == 3 ]] || fail "effects: $WARNINGS warnings for three missing files"
silence=$(peak 0 "${MARK[hover]}")
holds "$silence == 0" || fail "effects: sound before the first hover (peak $silence)"
onset=$(python3 "$MEASURE" "$WAV" onset "${MARK[press]}" 0.01)
[[ $onset != none ]] || fail "effects: no click after the press"
delay=$(awk -v a="$onset" -v b="${MARK[press]}" 'BEGIN { printf "%.3f", a - b }')
holds "$delay < 0.1" || fail "effects: the click came $delay s after the press"
rest=$(peak "${MARK[rest]}" "$(after rest 0.9)")
holds "$rest == 0" || fail "effects: the carrier at rest is heard (peak $rest)"
slow=$(rms "${MARK[slow]}" "$(after slow 0.6)")
fast=$(rms "${MARK[fast]}" "$(after fast 0.6)")
holds "$slow > 0.002 && $fast > 1.2 * $slow" || fail "effects: the engine at two speeds: RMS $slow, then $fast"
expect_muted_and_unclipped effects
again=$(rms "$(after unmuted 0.2)" "$(after unmuted 0.9)")
holds "$again > 0.002" || fail "effects: no engine after unmuting (RMS $again)"
echo "ok: effects: click $delay s after the press; engine RMS $slow slow, $fast fast; peak $PEAK in $LENGTH s"

# --- 2: everything
play everything wave
[[ $WARNINGS == 0 ]] || fail "everything: $WARNINGS warnings"
theme=$(rms "$(after title 0.7)" "${MARK[hover]}")
holds "$theme > 0.01 && $theme < 0.3" || fail "everything: the title theme's RMS is $theme"
sea=$(rms "${MARK[rest]}" "$(after rest 0.9)")
holds "$sea > 0.005" || fail "everything: the carrier view at rest is silent (RMS $sea)"
expect_muted_and_unclipped everything
echo "ok: everything: title theme RMS $theme, carrier at rest RMS $sea, peak $PEAK in $LENGTH s"

# --- 3: no device
play nodevice nosuch
[[ $WARNINGS == 1 ]] || fail "no device: $WARNINGS warnings, not one"
grep -q '^WARNING: AUDIO: No audio device' "$XS_WORK/game.log" || fail "no device: no warning says so"
echo "ok: no device: $(grep '^WARNING:' "$XS_WORK/game.log")"
echo "PASS: sound_road"
