#pragma once

#include <array>
#include <memory>

#include "raylib.h"
#include "ui/UiHandler.h"

namespace vorel_game {

class Game;
class World;

// The carrier's Hangar sub-view: a row per pair of drones, the air drone on the left and the ground
// drone on the right, each with a button showing its state and one per weapon slot; clicking a slot
// of a landed drone cycles its weapon.
class CarrierHangarSubView {
public:
    explicit CarrierHangarSubView(std::shared_ptr<Game> game);
    virtual ~CarrierHangarSubView();

    void build(const World& world);
    void update(const World& world);
    void point(UiFocus& focus);
    void draw() const;
    void clear();

private:
    static constexpr int rows = 4;
    // Per row, the buttons of weapon slots 1 and 2.
    using SlotIds = std::array<std::array<int, 2>, rows>;

    std::shared_ptr<Game> game;
    UiHandler widgets;
    SlotIds airSlotIds;
    SlotIds gndSlotIds;
};

} // namespace vorel_game
