/*
 * Forwards each call to a PlaceholderIngameView, which does the work of the three sub-views. No
 * state is kept here besides that member.
 */
#include "ingame/AirDroneIngameStateHandler.h"

#include <utility>

namespace vorel_game {

// Images and captions pair up by position. The game pointer is moved on, so the handler keeps none
// of its own.
AirDroneIngameStateHandler::AirDroneIngameStateHandler(std::shared_ptr<Game> game)
    : placeholder(std::move(game), {"view_3p", "view_cockpit", "view_cargo"}, {"View", "Cockpit", "Cargo"})
{
}

AirDroneIngameStateHandler::~AirDroneIngameStateHandler() = default;

void AirDroneIngameStateHandler::onEnter()
{
    placeholder.onEnter();
}

void AirDroneIngameStateHandler::onExit()
{
    placeholder.onExit();
}

void AirDroneIngameStateHandler::update()
{
    placeholder.update();
}

void AirDroneIngameStateHandler::draw()
{
    placeholder.draw();
}

DroneSubView AirDroneIngameStateHandler::getCurrentSubView() const
{
    // The cast is unchecked: the placeholder's numbering has to agree with the values of
    // DroneSubView.
    return static_cast<DroneSubView>(placeholder.getCurrentSubView());
}

const UiPushButtonGroup& AirDroneIngameStateHandler::getSubViewButtons() const
{
    return placeholder.getSubViewButtons();
}

} // namespace vorel_game
