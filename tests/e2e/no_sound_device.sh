#!/usr/bin/env bash
# Without a sound device the game says so in one line and plays on: ALSA and OpenAL Soft, which
# would print their own lines first, keep quiet, unless OpenAL Soft's log is asked for
# (ALSOFT_LOGLEVEL), and then both speak. ALSA without a configuration has no device at all,
# whatever the machine's sound cards.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xsession.sh"

: >"$XS_WORK/empty.conf"
no_device=(ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH="$XS_WORK/empty.conf")
xs_start_x 1024x768

plays_to_the_title() { # what command...
    local what=$1
    shift
    xs_start_game "$@"
    await "$what: the title screen did not appear" on_title
    press Escape
    xs_expect_clean_exit "$what: Escape on the title screen"
}

plays_to_the_title "no device" env -u ALSOFT_LOGLEVEL "${no_device[@]}" "$ORVANE64_BIN"
[[ "$(cat "$XS_WORK/game.log")" == "WARNING: AUDIO: No audio device could be opened: the game plays on without sound" ]] ||
    fail "no device: the output is not the one warning line: $(cat "$XS_WORK/game.log")"

plays_to_the_title "no device, log asked for" env "${no_device[@]}" ALSOFT_LOGLEVEL=1 "$ORVANE64_BIN"
grep -q '^ALSA lib' "$XS_WORK/game.log" || fail "log asked for: ALSA said nothing"
grep -q '^AL lib' "$XS_WORK/game.log" || fail "log asked for: OpenAL Soft said nothing"
echo "PASS: no_sound_device"
