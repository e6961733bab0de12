#pragma once

#include <string>

#include "raylib.h"
#include "world/CarrierUnit.h"

namespace vorel_game {

class Game;
class UiHandler;
class World;

// What the carrier's sub-views read and show alike: the player's carrier, its health and the
// figures written straight onto the canvas in the carrier's text colour.
class CarrierReadouts {
public:
    virtual ~CarrierReadouts();

    static CarrierUnit playerCarrier(const World& world);
    // Made once per build: it does not follow the integrity while the sub-view stays current.
    static void addHealthText(UiHandler& widgets, const Game& game, const World& world, Vector2 position);
    static void drawText(const Game& game, const std::string& text, Vector2 position);
};

} // namespace vorel_game
