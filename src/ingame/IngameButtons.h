#pragma once

#include <string>

#include "core/Game.h"
#include "raylib.h"
#include "ui/UiButton.h"
#include "ui/UiPushButton.h"
#include "ui/UiToggleButton.h"

namespace vorel_game {

// Builds the in-game views' buttons from an image base name: the looks are the base name plus
// "_normal.png", a hover suffix ("_hovered.png" or "_hovered_normal.png") and "_pressed.png" for
// plain buttons, and "_normal.png", "_hovered_normal.png", "_active.png", "_hovered_active.png"
// for push and toggle buttons.
class IngameButtons {
public:
    virtual ~IngameButtons();

    static UiButton plainButton(const Game& game, const std::string& base, const std::string& hoverSuffix,
                                Vector2 centre);
    static UiPushButton pushButton(const Game& game, const std::string& base, Vector2 centre);
    static UiToggleButton toggleButton(const Game& game, const std::string& base, Vector2 centre);

    // The caption shown at the button's centre plus the offset while it is hovered, in the game's font.
    template <typename Button>
    static void caption(Button& button, const Game& game, const std::string& text, Vector2 offset);
};

template <typename Button>
void IngameButtons::caption(Button& button, const Game& game, const std::string& text, Vector2 offset)
{
    button.setLabel(text);
    button.setLabelOffset(offset);
    button.setLabelFont(game.getFont());
}

} // namespace vorel_game
