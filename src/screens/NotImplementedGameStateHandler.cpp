/*
 * Puts a fixed message and a back button on a plain background. Entry rebuilds the button from
 * nothing and stores its id for update, which passes the focus to the UiHandler before reading the
 * click or the back input; either one leads to the title.
 */
#include "screens/NotImplementedGameStateHandler.h"

#include <utility>

#include "core/Game.h"
#include "core/GameState.h"
#include "screens/ScreenButtons.h"

namespace vorel_game {

NotImplementedGameStateHandler::NotImplementedGameStateHandler(std::shared_ptr<Game> game)
    : game(std::move(game)),
      backgroundColor{32, 32, 32, 255},
      textColor{134, 148, 159, 255},
      uiHandler(),
      backButtonId(0)
{
    // Reads the member through this->, since the parameter of the same name is empty after the
    // move.
    uiHandler.setSoundPlayer(this->game->uiSounds());
}

NotImplementedGameStateHandler::~NotImplementedGameStateHandler() = default;

void NotImplementedGameStateHandler::onEnter()
{
    ShowCursor();
    uiHandler.clear();
    backButtonId = uiHandler.addButton(ScreenButtons::backButton(*game, "Title"));
}

void NotImplementedGameStateHandler::onExit()
{
    uiHandler.clear();
    HideCursor();
}

void NotImplementedGameStateHandler::update()
{
    uiHandler.update(game->getFocus());
    if (uiHandler.getButton(backButtonId).wasClicked()) {
        game->changeState(GameStateTitle);
    }
    if (UiFocus::isBackPressed()) {
        game->changeState(GameStateTitle);
    }
}

void NotImplementedGameStateHandler::draw()
{
    // Wipes the last frame before the button and the message go on top.
    ClearBackground(backgroundColor);
    uiHandler.draw();
    // Drawn last so the message stays readable under a hovered caption.
    DrawTextEx(game->getFont(), "Not Implemented", Vector2{4.0f, 29.0f}, 5.0f, 1.0f, textColor);
}

} // namespace vorel_game
