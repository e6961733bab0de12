#include "ingame/IngameGameStateHandler.h"

#include <utility>

#include "core/Game.h"

namespace vorel_game {

IngameGameStateHandler::IngameGameStateHandler(std::shared_ptr<Game> game)
    : game(std::move(game)), backgroundColor{32, 32, 32, 255}
{
}

IngameGameStateHandler::~IngameGameStateHandler() = default;

void IngameGameStateHandler::onEnter()
{
    ShowCursor();
}

void IngameGameStateHandler::onExit()
{
    HideCursor();
}

void IngameGameStateHandler::update()
{
}

void IngameGameStateHandler::draw()
{
    ClearBackground(backgroundColor);
}

} // namespace vorel_game
