#include "ingame/IngameGameStateHandler.h"

#include <utility>

#include "core/Game.h"
#include "core/GameAudio.h"
#include "core/GameState.h"
#include "core/PadInput.h"
#include "ingame/AirDroneIngameStateHandler.h"
#include "ingame/CarrierIngameStateHandler.h"
#include "ingame/CarrierReadouts.h"
#include "ingame/GndDroneIngameStateHandler.h"
#include "ingame/IslandIngameStateHandler.h"
#include "ingame/MapIngameStateHandler.h"
#include "screens/ScreenButtons.h"
#include "world/World.h"

namespace vorel_game {

namespace {

struct ViewButtonEntry {
    const char* imageBase;
    const char* label;
    Vector2 centre;
    // Added to the centre: the Island caption belongs at (37 - 8, 5 + 4) = (29, 9).
    Vector2 labelOffset;
};
// In view order, Map (1) to Island (5): one row along the top edge, 8 pixels apart.
const std::array<ViewButtonEntry, 5> viewButtonTable{{
    {"map_button", "Map", {5.0f, 5.0f}, {-4.0f, 4.0f}},
    {"carrier_button", "Carrier", {13.0f, 5.0f}, {-4.0f, 4.0f}},
    {"airdrone_button", "Air", {21.0f, 5.0f}, {-4.0f, 4.0f}},
    {"gnddrone_button", "Ground", {29.0f, 5.0f}, {-4.0f, 4.0f}},
    {"island_button", "Island", {37.0f, 5.0f}, {-8.0f, 4.0f}},
}};

} // namespace

IngameGameStateHandler::IngameGameStateHandler(std::shared_ptr<Game> game)
    : game(std::move(game)),
      mapView(std::make_unique<MapIngameStateHandler>(this->game)),
      carrierView(std::make_unique<CarrierIngameStateHandler>(this->game)),
      airDroneView(std::make_unique<AirDroneIngameStateHandler>(this->game)),
      gndDroneView(std::make_unique<GndDroneIngameStateHandler>(this->game)),
      islandView(std::make_unique<IslandIngameStateHandler>(this->game)),
      currentView(IngameStateNone),
      viewButtonIds{},
      orderUnderWay(false)
{
    widgets.setSoundPlayer(this->game->uiSounds());
    viewButtons.setSoundPlayer(this->game->uiSounds());
}

IngameGameStateHandler::~IngameGameStateHandler()
{
    // The views go first, in the reverse order of their creation; the widgets and the Game after them.
    islandView.reset();
    // Without these resets the members would go in reverse order of declaration, which takes the
    // buttons and widgets before the views.
    gndDroneView.reset();
    airDroneView.reset();
    carrierView.reset();
    mapView.reset();
}

void IngameGameStateHandler::onEnter()
{
    ShowCursor();
    widgets.clear();
    viewButtons.clear();
    for (std::size_t i = 0; i < viewButtonTable.size(); ++i) {
        const ViewButtonEntry& entry = viewButtonTable[i];
        UiPushButton button = ScreenButtons::pushButton(*game, entry.imageBase, entry.centre);
        if (game->getShowLabels()) {
            ScreenButtons::label(button, *game, entry.label, entry.labelOffset);
        }
        viewButtonIds[i] = viewButtons.addButton(button);
    }
    // Every visit starts on the carrier, whatever view was current when the game was left.
    changeView(IngameStateCarrier);
    auto world = game->getWorld().lock();
    orderUnderWay = world && CarrierReadouts::playerCarrier(*world).isOrderPending();
}

void IngameGameStateHandler::onExit()
{
    // The current view stays current; the next onEnter exits it.
    viewButtons.clear();
    widgets.clear();
    HideCursor();
}

void IngameGameStateHandler::update()
{
    if (auto world = game->getWorld().lock()) {
        world->update();
        const bool underWay = CarrierReadouts::playerCarrier(*world).isOrderPending();
        if (orderUnderWay && !underWay) {
            GameAudio::play(SoundCue::horn);
        }
        orderUnderWay = underWay;
    }

    switch (currentView) {
    case IngameStateMap: mapView->update(); break;
    case IngameStateCarrier: carrierView->update(); break;
    case IngameStateAirDrone: airDroneView->update(); break;
    case IngameStateGndDrone: gndDroneView->update(); break;
    case IngameStateIsland: islandView->update(); break;
    default: break;
    }

    // In the game the d-pad and the left stick steer; the bumpers move between the buttons.
    game->getFocus().leavePadDirectionsToView();
    // A middle-button drag pans or turns the view; it must not also work the view buttons.
    if (!IsMouseButtonDown(MOUSE_MIDDLE_BUTTON)) {
        viewButtons.update(game->getFocus());
        widgets.update(game->getFocus());
    }

    for (std::size_t i = 0; i < viewButtonIds.size(); ++i) {
        const IngameState view = static_cast<IngameState>(i + 1);
        if (viewButtons.getButton(viewButtonIds[i]).isActive() && view != currentView) {
            changeView(view);
            break;
        }
    }

    // Start opens the map, and from the map the carrier.
    if (PadInput::pressed(GAMEPAD_BUTTON_MIDDLE_RIGHT)) {
        changeView(currentView == IngameStateMap ? IngameStateCarrier : IngameStateMap);
    }
    if (UiFocus::isBackPressed()) {
        game->changeState(GameStateTitle);
    }
}

void IngameGameStateHandler::draw()
{
    switch (currentView) {
    case IngameStateMap: mapView->draw(); break;
    case IngameStateCarrier: carrierView->draw(); break;
    case IngameStateAirDrone: airDroneView->draw(); break;
    case IngameStateGndDrone: gndDroneView->draw(); break;
    case IngameStateIsland: islandView->draw(); break;
    default: break;
    }
    // The view buttons lie on top of every view.
    viewButtons.draw();
    widgets.draw();
}

void IngameGameStateHandler::changeView(IngameState view)
{
    switch (currentView) {
    case IngameStateMap: mapView->onExit(); break;
    case IngameStateCarrier: carrierView->onExit(); break;
    case IngameStateAirDrone: airDroneView->onExit(); break;
    case IngameStateGndDrone: gndDroneView->onExit(); break;
    case IngameStateIsland: islandView->onExit(); break;
    default: break;
    }
    // Has to change between the two switches: the first one exits the old view and the second
    // enters the new one. Asking for the current view therefore restarts it.
    currentView = view;
    switch (currentView) {
    case IngameStateMap: mapView->onEnter(); break;
    case IngameStateCarrier: carrierView->onEnter(); break;
    case IngameStateAirDrone: airDroneView->onEnter(); break;
    case IngameStateGndDrone: gndDroneView->onEnter(); break;
    case IngameStateIsland: islandView->onEnter(); break;
    // None and unknown numbers have no button. Returning here keeps the lookup below inside the
    // array, as None would give index -1.
    default: return;
    }
    // The buttons show the view however it was chosen.
    viewButtons.setActiveId(viewButtonIds[currentView - 1]);
}

IngameState IngameGameStateHandler::getCurrentView() const
{
    return currentView;
}

// The views belong to this handler, so a reference from this getter or the ones below must not be
// used once the handler is destroyed.
MapIngameStateHandler& IngameGameStateHandler::getMapView()
{
    return *mapView;
}

CarrierIngameStateHandler& IngameGameStateHandler::getCarrierView()
{
    return *carrierView;
}

AirDroneIngameStateHandler& IngameGameStateHandler::getAirDroneView()
{
    return *airDroneView;
}

GndDroneIngameStateHandler& IngameGameStateHandler::getGndDroneView()
{
    return *gndDroneView;
}

IslandIngameStateHandler& IngameGameStateHandler::getIslandView()
{
    return *islandView;
}

const UiPushButtonGroup& IngameGameStateHandler::getViewButtons() const
{
    return viewButtons;
}

} // namespace vorel_game
