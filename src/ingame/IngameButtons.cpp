/*
 * Derives each button's image names from one base name and resolves them through Game::imagePath,
 * so the images of a button have to follow the suffixes used here.
 */
#include "ingame/IngameButtons.h"

namespace vorel_game {

IngameButtons::~IngameButtons() = default;

UiButton IngameButtons::plainButton(const Game& game, const std::string& base, const std::string& hoverSuffix,
                                    Vector2 centre)
{
    // The hover suffix has to bring its own extension: base "x" with "_hovered.png" asks for
    // "x_hovered.png".
    return UiButton(game.imagePath(base + "_normal.png"), game.imagePath(base + hoverSuffix),
                    game.imagePath(base + "_pressed.png"), centre);
}

UiPushButton IngameButtons::pushButton(const Game& game, const std::string& base, Vector2 centre)
{
    return UiPushButton(game.imagePath(base + "_normal.png"), game.imagePath(base + "_hovered_normal.png"),
                        game.imagePath(base + "_active.png"), game.imagePath(base + "_hovered_active.png"), centre);
}

// Takes the same four images as pushButton, so one set can serve both kinds.
UiToggleButton IngameButtons::toggleButton(const Game& game, const std::string& base, Vector2 centre)
{
    return UiToggleButton(game.imagePath(base + "_normal.png"), game.imagePath(base + "_hovered_normal.png"),
                          game.imagePath(base + "_active.png"), game.imagePath(base + "_hovered_active.png"), centre);
}

} // namespace vorel_game
