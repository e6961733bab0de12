#pragma once

#include <memory>

#include "ui/UiHandler.h"

namespace vorel_game {

class Game;

// One full-canvas credits picture and a way back to the title screen.
class CreditsGameStateHandler {
public:
    explicit CreditsGameStateHandler(std::shared_ptr<Game> game);
    virtual ~CreditsGameStateHandler();

    void onEnter();
    void onExit();
    void update();
    void draw();

private:
    std::shared_ptr<Game> game;
    UiHandler uiHandler;
    int creditsImageId;
    int backButtonId;
};

} // namespace vorel_game
