/*
 * Runs the title screen, with a background that swings sideways and five buttons that lead to
 * other states or quit. onEnter builds the widgets and keeps their ids, which update needs to find
 * the background and the buttons. Each update places the background from the current phase,
 * updates the widgets, acts on at most one clicked button and then advances the phase. The swing
 * is therefore counted in updates, not in seconds.
 */
#include "screens/TitleGameStateHandler.h"

#include <cmath>
#include <utility>

#include "core/Game.h"
#include "core/GameState.h"
#include "screens/ScreenButtons.h"

namespace vorel_game {

namespace {

// Shared by all five button captions, counted from the centre of each button.
const Vector2 labelOffset{-4.0f, -10.0f};
// Half a degree per frame: one full sway every 720 frames.
const float phaseStep = 0.008726646f;

} // namespace

TitleGameStateHandler::TitleGameStateHandler(std::shared_ptr<Game> game)
    : game(std::move(game)),
      backgroundColor{32, 32, 32, 255},
      textColor{215, 231, 208, 255},
      uiHandler(),
      backgroundId(0),
      swayLeft(-80.0f),
      swayRight(80.0f),
      phase(0.0f),
      fullTurn(6.2831855f),
      titleImageId(0),
      versionTextId(0),
      newButtonId(0),
      continueButtonId(0),
      settingsButtonId(0),
      creditsButtonId(0),
      quitButtonId(0)
{
    uiHandler.setSoundPlayer(this->game->uiSounds());
}

TitleGameStateHandler::~TitleGameStateHandler() = default;

int TitleGameStateHandler::addButton(const char* baseName, Vector2 centre, const char* label)
{
    UiButton button = ScreenButtons::plainButton(*game, baseName, centre);
    ScreenButtons::caption(button, *game, label, labelOffset);
    return uiHandler.addButton(button);
}

void TitleGameStateHandler::onEnter()
{
    ShowCursor();
    uiHandler.clear();
    backgroundId = uiHandler.addImage(UiImage(game->imagePath("bg_island1.png"), Vector2{32.0f, 32.0f}));
    titleImageId = uiHandler.addImage(UiImage(game->imagePath("title1_image.png"), Vector2{32.0f, 24.0f}));
    // These are adjacent string literals joined at compile time, so the version macro has to be a
    // string literal too.
    versionTextId =
        uiHandler.addText(UiText("v" ORVANE_VERSION "_preAlpha", textColor, Vector2{1.0f, 1.0f}, game->getFont()));
    newButtonId = addButton("new_game", Vector2{16.0f, 50.0f}, "New");
    continueButtonId = addButton("continue_game", Vector2{24.0f, 50.0f}, "Continue");
    settingsButtonId = addButton("settings", Vector2{32.0f, 50.0f}, "Settings");
    creditsButtonId = addButton("credits", Vector2{40.0f, 50.0f}, "Credits");
    quitButtonId = addButton("quit", Vector2{48.0f, 50.0f}, "Quit");
    // Each visit starts the swing from the same point.
    phase = 0.0f;
}

void TitleGameStateHandler::onExit()
{
    uiHandler.clear();
    HideCursor();
}

void TitleGameStateHandler::update()
{
    // This is a copy, so the new position takes effect only through setImage below.
    UiImage background = uiHandler.getImage(backgroundId);
    // With the values from the constructor, x = 80 - 160 * sin(phase): 80 at phase 0, -80 after a
    // quarter turn and 240 after three quarters.
    background.setPosition(Vector2{swayRight - (swayRight - swayLeft) * sinf(phase), 32.0f});
    uiHandler.setImage(backgroundId, background);

    uiHandler.update(game->getFocus());

    if (uiHandler.getButton(newButtonId).wasClicked()) {
        game->changeState(GameStateSetup);
    } else if (uiHandler.getButton(continueButtonId).wasClicked()) {
        game->changeState(GameStateNotImplemented);
    } else if (uiHandler.getButton(settingsButtonId).wasClicked()) {
        game->changeState(GameStateSettings);
    } else if (uiHandler.getButton(creditsButtonId).wasClicked()) {
        game->changeState(GameStateCredits);
    } else if (uiHandler.getButton(quitButtonId).wasClicked()) {
        game->requestQuit();
    }

    // Back asks to quit here, whereas the setup and settings screens use it to return to this one.
    if (UiFocus::isBackPressed()) {
        game->requestQuit();
    }

    phase += phaseStep;
    if (phase >= fullTurn) {
        // Subtracting a turn instead of resetting to 0 keeps the remainder, so the swing runs on
        // without a jump.
        phase -= fullTurn;
    }
}

void TitleGameStateHandler::draw()
{
    ClearBackground(backgroundColor);
    uiHandler.draw();
}

} // namespace vorel_game
