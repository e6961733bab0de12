/*
 * Wraps a PlaceholderIngameView, held by value, and presents its current sub-view as a
 * DroneSubView.
 */
#pragma once

#include <memory>

#include "ingame/DroneSubView.h"
#include "ingame/PlaceholderIngameView.h"

namespace vorel_game {

// Declaring the name is enough, as Game appears here only inside a shared_ptr.
class Game;

// The air-drone view; a placeholder in this version.
class AirDroneIngameStateHandler {
public:
    explicit AirDroneIngameStateHandler(std::shared_ptr<Game> game);
    virtual ~AirDroneIngameStateHandler();

    void onEnter();
    void onExit();
    void update();
    void draw();

    DroneSubView getCurrentSubView() const;
    const UiPushButtonGroup& getSubViewButtons() const;

private:
    PlaceholderIngameView placeholder;
};

} // namespace vorel_game
