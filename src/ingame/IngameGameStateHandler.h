#pragma once

#include <array>
#include <memory>

#include "ingame/IngameState.h"
#include "ui/UiHandler.h"
#include "ui/UiPushButtonGroup.h"

namespace vorel_game {

class Game;
class MapIngameStateHandler;
class CarrierIngameStateHandler;
class AirDroneIngameStateHandler;
class GndDroneIngameStateHandler;
class IslandIngameStateHandler;

// The screen where the game is played: advances the world once per frame, hosts the five
// in-game views (one current at a time) and the row of view buttons along the top edge.
class IngameGameStateHandler {
public:
    explicit IngameGameStateHandler(std::shared_ptr<Game> game);
    virtual ~IngameGameStateHandler();

    void onEnter();
    void onExit();
    void update();
    void draw();

    // Leaves the current view and enters the given one, even when it is the current one,
    // and selects its button.
    void changeView(IngameState view);
    IngameState getCurrentView() const;

    MapIngameStateHandler& getMapView();
    CarrierIngameStateHandler& getCarrierView();
    AirDroneIngameStateHandler& getAirDroneView();
    GndDroneIngameStateHandler& getGndDroneView();
    IslandIngameStateHandler& getIslandView();
    const UiPushButtonGroup& getViewButtons() const;

private:
    std::shared_ptr<Game> game;
    std::unique_ptr<MapIngameStateHandler> mapView;
    std::unique_ptr<CarrierIngameStateHandler> carrierView;
    std::unique_ptr<AirDroneIngameStateHandler> airDroneView;
    std::unique_ptr<GndDroneIngameStateHandler> gndDroneView;
    std::unique_ptr<IslandIngameStateHandler> islandView;
    IngameState currentView;
    UiHandler widgets;
    UiPushButtonGroup viewButtons;
    // One per view, in view order (Map first).
    std::array<int, 5> viewButtonIds;
    // The player's supply order was on its way last frame: its arrival sounds the horn in any view.
    bool orderUnderWay;
};

} // namespace vorel_game
