#pragma once

#include <memory>

#include "raylib.h"
#include "ui/UiHandler.h"

namespace vorel_game {

class Game;

// Stands in for features that do not exist yet; leads back to the title screen.
class NotImplementedGameStateHandler {
public:
    explicit NotImplementedGameStateHandler(std::shared_ptr<Game> game);
    virtual ~NotImplementedGameStateHandler();

    void onEnter();
    void onExit();
    void update();
    void draw();

private:
    std::shared_ptr<Game> game;
    Color backgroundColor;
    Color textColor;
    UiHandler uiHandler;
    int backButtonId;
};

} // namespace vorel_game
