#pragma once

#include <memory>

#include "raylib.h"
#include "ui/UiHandler.h"

namespace vorel_game {

class Game;
class Scene3D;
class World;

// The carrier's View sub-view: an orbit camera around the followed unit, turned by dragging with
// the middle button and zoomed with the wheel, under a compass, the health, the carrier's turn rate
// and speed bars, and its position.
class CarrierViewSubView {
public:
    explicit CarrierViewSubView(std::shared_ptr<Game> game);
    virtual ~CarrierViewSubView();

    void build(const World& world);
    // dragTravel is this frame's middle-button drag, in canvas pixels.
    void update(const World& world, Scene3D& scene, Vector2 dragTravel);
    void point(UiFocus& focus);
    void draw() const;
    void clear();

    Vector3 getOrbitAngles() const;
    float getOrbitZoom() const;

private:
    std::shared_ptr<Game> game;
    UiHandler widgets;
    int compassId;
    int turnRateBarId;
    int velocityBarId;
    // Elevation (x) and azimuth (y) in degrees.
    Vector3 orbitAngles;
    float orbitZoom;
};

} // namespace vorel_game
