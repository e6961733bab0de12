#pragma once

#include <memory>

#include "raylib.h"
#include "ui/UiHandler.h"

namespace vorel_game {

class Game;

// The first screen: a swaying island background, the title picture and the row of
// New, Continue, Settings, Credits and Quit buttons.
class TitleGameStateHandler {
public:
    explicit TitleGameStateHandler(std::shared_ptr<Game> game);
    virtual ~TitleGameStateHandler();

    void onEnter();
    void onExit();
    void update();
    void draw();

private:
    int addButton(const char* baseName, Vector2 centre, const char* label);

    std::shared_ptr<Game> game;
    Color backgroundColor;
    Color textColor;
    UiHandler uiHandler;
    int backgroundId;
    float swayLeft;
    float swayRight;
    float phase;
    float fullTurn;
    int titleImageId;
    int versionTextId;
    int newButtonId;
    int continueButtonId;
    int settingsButtonId;
    int creditsButtonId;
    int quitButtonId;
};

} // namespace vorel_game
