#!/usr/bin/env bash
# A player's walk through the front-end screens with the real game, checked through screenshots:
# title, Settings with labels switched off, OK, a hovered title button without caption, Credits and
# back, Continue and Escape back, New, Title, Quit; the game ends with status 0.
# Run from the run directory with ORVANE64_BIN set. Screens are told apart by pixels of their own
# art files, captions by their colour.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/lib/xsession.sh"

caption="#D7E7D0"

# Each check takes a fresh screenshot (canvas.png), so `await` can poll it.
has_caption() { [ "$(count canvas "$@" "$caption")" -gt 0 ]; }
on_placeholder() { shoot && [ "$(pixel canvas 40 10)" = "32,32,32" ]; }

xs_start_x 1280x1024 wm
xs_start_game

# Title: the version text, and the New caption while New is hovered.
await "the title screen did not appear" on_title
move 16 50
await "title: New shows no hovered look" showing new_game_hovered.png 16 50
has_caption 12 40 22 44 || fail "title: hovering New shows no caption"

# Settings: switch the labels off and confirm.
click 32 50
await "Settings did not open the settings screen" on_art settings_screen.png 60 5 2 30
click 32 52
await "settings: the labels switch did not turn off" showing switch_hovered_normal.png 32 52
click 60 60

# Title again, now without captions.
await "OK did not lead back to the title" on_title
move 16 50
await "title after OK: New shows no hovered look" showing new_game_hovered.png 16 50
! has_caption 12 40 22 44 || fail "title after OK: New still has a caption"
move 40 50
await "title after OK: Credits shows no hovered look" showing credits_hovered.png 40 50
! has_caption 36 40 62 44 || fail "title after OK: Credits still has a caption"

# Credits and back by its button.
click 40 50
await "Credits did not open the credits screen" on_art credits_screen.png 60 5 32 20
! has_caption 1 50 19 54 || fail "credits: the back button has a caption"
click 5 60
await "the back button did not leave the credits" on_title

# Continue leads to the placeholder; Escape back.
click 24 50
move 40 10
await "Continue did not open the placeholder" on_placeholder
[ "$(count canvas 4 29 62 33 "#86949F")" -gt 0 ] || fail "placeholder: no Not Implemented text"
press Escape
await "Escape did not leave the placeholder" on_title
kill -0 "$GAME_PID" 2>/dev/null || fail "Escape on the placeholder ended the game"

# New leads to setup; its Title button back.
click 16 50
await "New did not open the setup screen" on_art setup_screen.png 60 5 2 5
click 5 60
await "the Title button did not leave the setup" on_title

# Quit.
click 48 50
xs_expect_clean_exit "Quit"
echo "PASS: frontend_flow"
