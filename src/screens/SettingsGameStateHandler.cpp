#include "screens/SettingsGameStateHandler.h"

#include <utility>

#include "core/Game.h"

namespace vorel_game {

SettingsGameStateHandler::SettingsGameStateHandler(std::shared_ptr<Game> game)
    : game(std::move(game)), backgroundColor{32, 32, 32, 255}
{
}

SettingsGameStateHandler::~SettingsGameStateHandler() = default;

void SettingsGameStateHandler::onEnter()
{
    ShowCursor();
}

void SettingsGameStateHandler::onExit()
{
    HideCursor();
}

void SettingsGameStateHandler::update()
{
}

void SettingsGameStateHandler::draw()
{
    ClearBackground(backgroundColor);
}

} // namespace vorel_game
