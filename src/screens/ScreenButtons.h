#pragma once

#include <string>

#include "raylib.h"
#include "ui/UiButton.h"
#include "ui/UiPushButton.h"
#include "ui/UiToggleButton.h"

namespace vorel_game {

class Game;

// Builds the front-end screens' buttons from an image base name: plain buttons from
// "_normal.png", "_hovered.png", "_pressed.png"; push and toggle buttons from "_normal.png",
// "_hovered_normal.png", "_active.png", "_hovered_active.png".
class ScreenButtons {
public:
    virtual ~ScreenButtons();

    static UiButton plainButton(const Game& game, const std::string& base, Vector2 centre);
    static UiPushButton pushButton(const Game& game, const std::string& base, Vector2 centre);
    static UiToggleButton toggleButton(const Game& game, const std::string& base, Vector2 centre);
    // The bottom-left button that every front-end screen leaves by, captioned above itself.
    static UiButton backButton(const Game& game, const std::string& text);

    // Gives the button its caption in the game's font, but only while the show-labels setting is on.
    template <typename Button>
    static void caption(Button& button, const Game& game, const std::string& text, Vector2 offset);
};

} // namespace vorel_game

#include "core/Game.h"

namespace vorel_game {

template <typename Button>
void ScreenButtons::caption(Button& button, const Game& game, const std::string& text, Vector2 offset)
{
    if (!game.getShowLabels()) {
        return;
    }
    button.setLabel(text);
    button.setLabelOffset(offset);
    button.setLabelFont(game.getFont());
}

} // namespace vorel_game
