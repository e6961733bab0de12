/*
 * Turns an image base name into the image paths a kind of button needs, resolved through
 * Game::imagePath, and hands back the finished button by value.
 */
#include "screens/ScreenButtons.h"

namespace vorel_game {

ScreenButtons::~ScreenButtons() = default;

UiButton ScreenButtons::plainButton(const Game& game, const std::string& base, Vector2 centre,
                                    const std::string& hoverSuffix)
{
    // With base "left_button" and the default suffix the names are left_button_normal.png,
    // left_button_hovered.png and left_button_pressed.png.
    return UiButton(game.imagePath(base + "_normal.png"), game.imagePath(base + hoverSuffix),
                    game.imagePath(base + "_pressed.png"), centre);
}

UiPushButton ScreenButtons::pushButton(const Game& game, const std::string& base, Vector2 centre)
{
    return UiPushButton(game.imagePath(base + "_normal.png"), game.imagePath(base + "_hovered_normal.png"),
                        game.imagePath(base + "_active.png"), game.imagePath(base + "_hovered_active.png"), centre);
}

UiToggleButton ScreenButtons::toggleButton(const Game& game, const std::string& base, Vector2 centre)
{
    return UiToggleButton(game.imagePath(base + "_normal.png"), game.imagePath(base + "_hovered_normal.png"),
                          game.imagePath(base + "_active.png"), game.imagePath(base + "_hovered_active.png"), centre);
}

UiButton ScreenButtons::backButton(const Game& game, const std::string& text)
{
    UiButton button = plainButton(game, "left_button", Vector2{5.0f, 60.0f});
    // The centre (5, 60) plus this offset puts the caption at (1, 50); with labels switched off
    // the button goes back without one.
    caption(button, game, text, Vector2{-4.0f, -10.0f});
    return button;
}

} // namespace vorel_game
