#pragma once

#include <memory>

#include "raylib.h"
#include "ui/UiHandler.h"

namespace vorel_game {

class Game;
class Scene3D;
class World;

// The carrier's Turret sub-view: the camera looks through the turret's scope, which a middle-button
// drag turns within the mount's limits and the wheel zooms, under a compass and the health.
class CarrierTurretSubView {
public:
    explicit CarrierTurretSubView(std::shared_ptr<Game> game);
    virtual ~CarrierTurretSubView();

    void build(const World& world);
    // dragTravel is this frame's middle-button drag, in canvas pixels.
    void update(World& world, Scene3D& scene, Vector2 dragTravel);
    void point(UiFocus& focus);
    void draw() const;
    void clear();

    float getFovy() const;

private:
    std::shared_ptr<Game> game;
    UiHandler widgets;
    int compassId;
    float fovy;
};

} // namespace vorel_game
