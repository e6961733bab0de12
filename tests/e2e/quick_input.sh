#!/usr/bin/env bash
# Quick input on the real game: one click whose press and release come within milliseconds (as
# `xdotool click` and a touchpad's tap send them) opens the setup screen from "New", and one quick
# tap of Escape leads back to the title and another quits. Each is sent exactly once, so a lost
# event fails the check rather than being retried. Once under a window manager, once without.
# Run from the run directory with ORVANE64_BIN set.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xsession.sh"

quick_round() { # screen WxH [wm]
    local where="without a window manager"
    [[ "${2:-}" == wm ]] && where="under a window manager"
    xs_start_x "$@"
    xs_start_game
    await "$where: the title screen did not appear" on_title

    # The pointer rests on New until the game shows it hovered; then one quick click.
    move 16 50
    await "$where: New shows no hovered look" showing new_game_hovered.png 16 50
    xdotool click 1
    await "$where: one quick click on New did not open the setup screen" on_art setup_screen.png 60 5 2 5

    # Off every button, so nothing but the taps can change the screen.
    move 40 10
    xdotool key Escape
    await "$where: one quick Escape did not lead back to the title" on_title
    xdotool key Escape
    xs_expect_clean_exit "$where: one quick Escape on the title"
    xs_stop_x
}

quick_round 1280x1024 wm
quick_round 1024x768
echo "PASS: quick_input"
