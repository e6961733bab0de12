#pragma once

#include <array>
#include <memory>

#include "raylib.h"
#include "ui/UiHandler.h"
#include "world/CargoKind.h"

namespace vorel_game {

class Game;
class World;

// The carrier's Cargo sub-view: stock and order count of each cargo kind, four rows at a time with
// scroll buttons, buttons to raise and lower each order, its cost, the funds and the Order button,
// and the delivery's progress while an order is on its way.
class CarrierCargoSubView {
public:
    explicit CarrierCargoSubView(std::shared_ptr<Game> game);
    virtual ~CarrierCargoSubView();

    void build(const World& world);
    void update(const World& world);
    void point(UiFocus& focus);
    void draw() const;
    void clear();

    // The first cargo kind shown.
    int getScroll() const;

private:
    std::shared_ptr<Game> game;
    UiHandler widgets;
    int scroll;
    int scrollUpId;
    int scrollDownId;
    // One per cargo kind.
    std::array<int, CargoKindCount> incIds;
    std::array<int, CargoKindCount> decIds;
    int orderButtonId;
};

} // namespace vorel_game
