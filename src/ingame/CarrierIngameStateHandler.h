#pragma once

#include <array>
#include <memory>

#include "ingame/CarrierCargoSubView.h"
#include "ingame/CarrierHangarSubView.h"
#include "ingame/CarrierSounds.h"
#include "ingame/CarrierSubView.h"
#include "ingame/CarrierTurretSubView.h"
#include "ingame/CarrierViewSubView.h"
#include "raylib.h"
#include "scene/Scene3D.h"
#include "ui/UiPushButtonGroup.h"

namespace vorel_game {

class Game;
class World;

// The player's carrier: a 3D view from an orbiting camera (View) or through the turret (Turret),
// and the 2D hangar (Hangar) and cargo (Cargo) screens, chosen with four buttons along the bottom.
// Each sub-view is its own screen; this holds what they share: the scene, the sub-view buttons
// and the middle-button drag that turns both 3D cameras.
class CarrierIngameStateHandler {
public:
    explicit CarrierIngameStateHandler(std::shared_ptr<Game> game);
    virtual ~CarrierIngameStateHandler();

    void onEnter();
    void onExit();
    void update();
    void draw();

    // Makes the sub-view current: rebuilds the scene and the sub-view's screen, selects its button.
    // Anything but the four sub-views is ignored.
    void changeSubView(CarrierSubView subView);
    CarrierSubView getCurrentSubView() const;

    Vector3 getOrbitAngles() const;
    float getOrbitZoom() const;
    float getTurretFovy() const;
    int getCargoScroll() const;
    Scene3D& getScene();
    const UiPushButtonGroup& getSubViewButtons() const;

private:
    void buildScene(const World& world, bool useViewCamera);
    void buildEmptyScene();
    void refreshCarrierModels(const World& world);
    void clearSubViews();
    // Starts, steps or ends a middle-button drag; returns the mouse travel of a drag step, else (0, 0).
    Vector2 dragStep(Vector2 mouse);

    std::shared_ptr<Game> game;
    Color skyColor;
    CarrierSubView currentSubView;
    Scene3D scene;
    CarrierViewSubView viewSubView;
    CarrierTurretSubView turretSubView;
    CarrierHangarSubView hangarSubView;
    CarrierCargoSubView cargoSubView;
    CarrierSounds sounds;
    UiPushButtonGroup subViewButtons;
    // One per sub-view, in sub-view order (View first).
    std::array<int, 4> subViewButtonIds;
    bool dragging;
    Vector2 lastMousePosition;
};

} // namespace vorel_game
