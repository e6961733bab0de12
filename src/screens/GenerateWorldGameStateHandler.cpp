#include "screens/GenerateWorldGameStateHandler.h"

#include <utility>

#include "core/Game.h"

namespace vorel_game {

GenerateWorldGameStateHandler::GenerateWorldGameStateHandler(std::shared_ptr<Game> game)
    : game(std::move(game)), backgroundColor{32, 32, 32, 255}
{
}

GenerateWorldGameStateHandler::~GenerateWorldGameStateHandler() = default;

void GenerateWorldGameStateHandler::onEnter()
{
    ShowCursor();
}

void GenerateWorldGameStateHandler::onExit()
{
    HideCursor();
}

void GenerateWorldGameStateHandler::update()
{
}

void GenerateWorldGameStateHandler::draw()
{
    ClearBackground(backgroundColor);
}

} // namespace vorel_game
