#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "raylib.h"
#include "ui/UiButton.h"
#include "ui/UiPushButton.h"
#include "ui/UiToggleButton.h"

namespace vorel_game {

class Game;

// Builds every screen's buttons, the front end's and the in-game views', from an image base name:
// plain buttons from "_normal.png", a hover suffix ("_hovered.png" unless the art names it
// "_hovered_normal.png") and "_pressed.png"; push and toggle buttons from "_normal.png",
// "_hovered_normal.png", "_active.png", "_hovered_active.png".
class ScreenButtons {
public:
    virtual ~ScreenButtons();

    static UiButton plainButton(const Game& game, const std::string& base, Vector2 centre,
                                const std::string& hoverSuffix = "_hovered.png");
    static UiPushButton pushButton(const Game& game, const std::string& base, Vector2 centre);
    static UiToggleButton toggleButton(const Game& game, const std::string& base, Vector2 centre);
    // The bottom-left button that every front-end screen leaves by, captioned above itself.
    static UiButton backButton(const Game& game, const std::string& text);

    // The caption shown at the button's centre plus the offset while it is hovered, in the game's font.
    template <typename Button>
    static void label(Button& button, const Game& game, const std::string& text, Vector2 offset);
    // The same, but only while the show-labels setting is on.
    template <typename Button>
    static void caption(Button& button, const Game& game, const std::string& text, Vector2 offset);

    // Where the id stands among a choice's button ids, or the fallback when it is none of them.
    template <std::size_t N>
    static int indexOf(const std::array<int, N>& ids, int id, int fallback);
};

} // namespace vorel_game

#include "core/Game.h"

namespace vorel_game {

template <typename Button>
void ScreenButtons::label(Button& button, const Game& game, const std::string& text, Vector2 offset)
{
    button.setLabel(text);
    button.setLabelOffset(offset);
    button.setLabelFont(game.getFont());
}

template <typename Button>
void ScreenButtons::caption(Button& button, const Game& game, const std::string& text, Vector2 offset)
{
    if (game.getShowLabels()) {
        label(button, game, text, offset);
    }
}

template <std::size_t N>
int ScreenButtons::indexOf(const std::array<int, N>& ids, int id, int fallback)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (ids[i] == id) {
            return static_cast<int>(i);
        }
    }
    return fallback;
}

} // namespace vorel_game
