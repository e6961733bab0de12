/*
 * Presents the ground-drone view by forwarding each call to a PlaceholderIngameView, which is
 * given three button image names and their captions.
 */
#include "ingame/GndDroneIngameStateHandler.h"

#include <utility>

namespace vorel_game {

GndDroneIngameStateHandler::GndDroneIngameStateHandler(std::shared_ptr<Game> game)
    : placeholder(std::move(game), {"view_3p", "view_cockpit", "view_cargo"}, {"View", "Cockpit", "Cargo"})
{
}

GndDroneIngameStateHandler::~GndDroneIngameStateHandler() = default;

void GndDroneIngameStateHandler::onEnter()
{
    placeholder.onEnter();
}

void GndDroneIngameStateHandler::onExit()
{
    placeholder.onExit();
}

void GndDroneIngameStateHandler::update()
{
    placeholder.update();
}

void GndDroneIngameStateHandler::draw()
{
    placeholder.draw();
}

DroneSubView GndDroneIngameStateHandler::getCurrentSubView() const
{
    // The cast checks nothing, so the placeholder's numbers have to match DroneSubView: 0 for
    // none, then 1 to 3 for View, Cockpit and Cargo.
    return static_cast<DroneSubView>(placeholder.getCurrentSubView());
}

const UiPushButtonGroup& GndDroneIngameStateHandler::getSubViewButtons() const
{
    return placeholder.getSubViewButtons();
}

} // namespace vorel_game
