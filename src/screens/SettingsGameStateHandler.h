#pragma once

#include <memory>

#include "raylib.h"

namespace vorel_game {

class Game;

class SettingsGameStateHandler {
public:
    explicit SettingsGameStateHandler(std::shared_ptr<Game> game);
    virtual ~SettingsGameStateHandler();

    void onEnter();
    void onExit();
    void update();
    void draw();

private:
    std::shared_ptr<Game> game;
    Color backgroundColor;
};

} // namespace vorel_game
