/*
 * Presents the island view by forwarding each call to a PlaceholderIngameView, which gets the
 * image names and captions of its three buttons here.
 */
#include "ingame/IslandIngameStateHandler.h"

#include <utility>

namespace vorel_game {

IslandIngameStateHandler::IslandIngameStateHandler(std::shared_ptr<Game> game)
    : placeholder(std::move(game), {"view_3p", "construct", "view_cargo"}, {"View", "Build", "Storage"})
{
}

IslandIngameStateHandler::~IslandIngameStateHandler() = default;

void IslandIngameStateHandler::onEnter()
{
    placeholder.onEnter();
}

void IslandIngameStateHandler::onExit()
{
    placeholder.onExit();
}

void IslandIngameStateHandler::update()
{
    placeholder.update();
}

void IslandIngameStateHandler::draw()
{
    placeholder.draw();
}

IslandSubView IslandIngameStateHandler::getCurrentSubView() const
{
    // The order of the constructor's lists has to follow IslandSubView, as the number is cast
    // unchecked: 1 is View, 2 Build and 3 Storage.
    return static_cast<IslandSubView>(placeholder.getCurrentSubView());
}

const UiPushButtonGroup& IslandIngameStateHandler::getSubViewButtons() const
{
    return placeholder.getSubViewButtons();
}

} // namespace vorel_game
