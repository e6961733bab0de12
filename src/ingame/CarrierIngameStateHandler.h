#pragma once

#include <array>
#include <memory>

#include "ingame/CarrierSubView.h"
#include "raylib.h"
#include "scene/Scene3D.h"
#include "ui/UiHandler.h"
#include "ui/UiPushButtonGroup.h"

namespace vorel_game {

class Game;
class World;

// The player's carrier: a 3D view from an orbiting camera (View) or through the turret (Turret),
// and the 2D hangar (Hangar) and cargo (Cargo) screens, chosen with four buttons along the bottom.
class CarrierIngameStateHandler {
public:
    explicit CarrierIngameStateHandler(std::shared_ptr<Game> game);
    virtual ~CarrierIngameStateHandler();

    void onEnter();
    void onExit();
    void update();
    void draw();

    // Makes the sub-view current: rebuilds the scene and the sub-view's screen, selects its button.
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
    void buildViewScreen(const World& world);
    void buildTurretScreen(const World& world);
    void addHealthText(const World& world, Vector2 position);
    void refreshCarrierModels(const World& world);
    void updateView(const World& world);
    void updateTurret(World& world);
    void updateOrbitCamera(const World& world);
    void updateTurretCamera(World& world);
    // Starts, steps or ends a middle-button drag; returns the mouse travel of a drag step, else (0, 0).
    Vector2 dragStep(Vector2 mouse);

    void buildHangarScreen(const World& world);
    void updateHangar(const World& world);

    void buildCargoScreen(const World& world);
    void updateCargo(const World& world);
    void drawCargoOverlay() const;

    std::shared_ptr<Game> game;
    Color skyColor;
    Color textColor;
    CarrierSubView currentSubView;
    UiHandler widgets;
    Scene3D scene;
    int compassId;
    int healthTextId;
    int turnRateBarId;
    int velocityBarId;
    Vector3 orbitOffset;
    Vector3 orbitAngles;
    float orbitZoom;
    int scopeImageId;
    float turretFovy;
    UiPushButtonGroup subViewButtons;
    // One per sub-view, in sub-view order (View first).
    std::array<int, 4> subViewButtonIds;
    bool dragging;
    Vector2 lastMousePosition;

    // Hangar: one entry per row.
    int hangarBackgroundId;
    std::array<int, 4> airStateIds;
    std::array<int, 4> airSlot1Ids;
    std::array<int, 4> airSlot2Ids;
    std::array<int, 4> gndStateIds;
    std::array<int, 4> gndSlot1Ids;
    std::array<int, 4> gndSlot2Ids;

    // Cargo: one entry per cargo kind.
    int cargoScroll;
    int cargoBackgroundId;
    int scrollUpId;
    int scrollDownId;
    std::array<int, 6> iconIds;
    std::array<int, 6> stockTextIds;
    std::array<int, 6> incIds;
    std::array<int, 6> decIds;
    std::array<int, 6> orderTextIds;
    int costTextId;
    int fundsTextId;
    int orderButtonId;
    Color stockTextColor;
    Color orderTextColor;
    Color warningTextColor;
};

} // namespace vorel_game
