#!/usr/bin/env bash
# The mix as a player hears it, recorded by OpenAL Soft's wave writer and measured by the EBU R128
# meter of ffmpeg's ebur128 filter: every state of one road (the title, the generation of a large
# world, the carrier view at rest and at full speed, the turret, the hangar, the cargo hold, the
# map) within 3 LU of the game's target of -20 LUFS, and no true peak above -1 dBTP. The same
# recording shows nothing above the sounds' own band (mirror images a resampler leaves): at full
# speed what lies above 12.5 kHz stays 60 dB under the sound.
# Run from the run directory with ORVANE64_BIN set. Each state is marked by how much the writer has
# recorded when it shows, so marks and the recording share one clock.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xsession.sh"
MEASURE="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/lib/measure_sound.py"
unset ALSOFT_DRIVERS

TARGET=-20
STRAY=3
PEAK_LIMIT=-1
# Seconds of each state measured: several of the meter's 400 ms blocks, past any fade.
SPAN=3

declare -A MARK
recorded() { python3 "$MEASURE" "$WAV" recorded; }
mark() { MARK[$1]=$(recorded); }
holds() { awk "BEGIN { exit !($*) }"; }
later() { awk -v t="$1" -v d="$2" 'BEGIN { printf "%.3f", t + d }'; }
has_recorded() { holds "$(recorded) >= $1"; }
# Waits until the recording holds SECONDS past the mark NAME.
await_recorded() { # name seconds
    await "the recording stopped growing" has_recorded "$(later "${MARK[$1]}" "$2")"
}
# Marks NAME once the fades have settled, then lets SPAN seconds of it be recorded.
record_state() { # name
    local settle
    settle=$(later "$(recorded)" 0.7)
    await "the recording stopped growing" has_recorded "$settle"
    MARK[$1]=$settle
    await_recorded "$1" "$SPAN"
}

GAME_DIR="$XS_WORK/game"
mkdir -p "$GAME_DIR/world"
ln -s "$PWD/images" "$PWD/meshes" "$PWD/fonts" "$PWD/icon" "$PWD/sounds" "$GAME_DIR/"
WAV="$XS_WORK/road.wav"
printf '[general]\ndrivers=wave\nperiod_size=256\n[wave]\nfile=%s\n' "$WAV" >"$XS_WORK/wave.conf"

xs_start_x 1024x768
xs_start_game env -C "$GAME_DIR" ALSOFT_CONF="$XS_WORK/wave.conf" "$ORVANE64_BIN"
await "the wave writer made no file" test -s "$WAV"
park
await "the title screen did not appear" on_title_buttons
record_state title

xs_start_world large
park
mark generation
await "the carrier view did not appear after the generation" showing view_3p_active.png 5 60
mark generated
record_state rest

xdotool keydown w
# Full ahead is 2.5 s of W from rest.
mark throttle
await_recorded throttle 3
xdotool keyup w
record_state full

# The in-game screens by their buttons: each state recorded once its look shows.
visit() { # state x y look cx cy
    click "$2" "$3"
    park
    await "the $1 did not open" showing "$4" "$5" "$6"
    record_state "$1"
}
visit turret 14 60 view_cockpit_active.png 14 60
visit hangar 23 60 cannon_normal.png 21 21
visit cargo 32 60 plus_button_normal.png 44 21
visit map 5 5 zoom_1_active.png 5 60

press Escape 1 1 40 8
await "Escape did not leave the game" on_title
click 48 50
xs_expect_clean_exit "Quit"

failed=0
printf '%-11s %9s %9s %9s\n' state seconds LUFS dBTP
for state in title generation rest full turret hangar cargo map; do
    start=${MARK[$state]}
    end=$(later "$start" "$SPAN")
    # The generation lasts as long as it takes; the meter needs at least one 400 ms block.
    [[ $state == generation ]] && end=$(awk -v a="${MARK[generated]}" -v b="$(later "$start" 1)" 'BEGIN { print (a > b ? a : b) }')
    read -r lufs peak <<<"$(python3 "$MEASURE" "$WAV" loudness "$start" "$end")"
    printf '%-11s %9s %9s %9s\n' "$state" "$(later "$end" "-$start")" "$lufs" "$peak"
    holds "($lufs - $TARGET) <= $STRAY && ($TARGET - $lufs) <= $STRAY" || { echo "FAIL: $state at $lufs LUFS" >&2; failed=1; }
    holds "$peak <= $PEAK_LIMIT" || { echo "FAIL: $state's true peak $peak dBTP" >&2; failed=1; }
done
read -r lufs peak <<<"$(python3 "$MEASURE" "$WAV" loudness 0 "$(recorded)")"
echo "whole road: $lufs LUFS, true peak $peak dBTP"
holds "$peak <= $PEAK_LIMIT" || { echo "FAIL: the road's true peak $peak dBTP" >&2; failed=1; }
# The sailing at full speed: the sea and the engine, played at a pitch above 1.
above=$(python3 "$MEASURE" "$WAV" above 12500 "${MARK[full]}" "$(later "${MARK[full]}" "$SPAN")")
echo "full speed above 12.5 kHz: $above dB"
holds "$above < -60" || { echo "FAIL: at full speed the band above 12.5 kHz is only $above dB under the sound" >&2; failed=1; }
((failed == 0)) || fail "the mix strays from $TARGET LUFS, peaks above $PEAK_LIMIT dBTP or has sound above its band"
echo "PASS: sound_loudness"
