/*
 * Shows a credits picture with a button back to the title. The UiHandler is filled on entry and
 * emptied on exit, so the stored ids hold only in between. Each update feeds it the focus first,
 * then asks the button and the back input whether to leave.
 */
#include "screens/CreditsGameStateHandler.h"

#include <utility>

#include "core/Game.h"
#include "core/GameState.h"
#include "screens/ScreenButtons.h"

namespace vorel_game {

CreditsGameStateHandler::CreditsGameStateHandler(std::shared_ptr<Game> game)
    : game(std::move(game)),
      uiHandler(),
      creditsImageId(0),
      backButtonId(0)
{
    // The constructor parameter hides the member of the same name and has been moved from, so
    // this-> is needed.
    uiHandler.setSoundPlayer(this->game->uiSounds());
}

CreditsGameStateHandler::~CreditsGameStateHandler() = default;

void CreditsGameStateHandler::onEnter()
{
    ShowCursor();
    uiHandler.clear();
    creditsImageId = uiHandler.addImage(UiImage(game->imagePath("credits_screen.png"), Vector2{32.0f, 32.0f}));
    backButtonId = uiHandler.addButton(ScreenButtons::backButton(*game, "Title"));
}

void CreditsGameStateHandler::onExit()
{
    uiHandler.clear();
    HideCursor();
}

void CreditsGameStateHandler::update()
{
    uiHandler.update(game->getFocus());
    if (uiHandler.getButton(backButtonId).wasClicked()) {
        game->changeState(GameStateTitle);
    }
    if (UiFocus::isBackPressed()) {
        game->changeState(GameStateTitle);
    }
}

// The credits picture covers the whole canvas, so there is nothing to clear.
void CreditsGameStateHandler::draw()
{
    uiHandler.draw();
}

} // namespace vorel_game
