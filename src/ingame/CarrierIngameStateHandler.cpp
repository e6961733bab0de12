/*
 * Runs the carrier's screen by passing each frame to whichever of four sub-views is current.
 * Entering builds the button row and then the current sub-view. After that, each update moves the
 * scene and sub-view on, feeds the mouse to the buttons, and last of all switches sub-view if
 * another button has become active. The scene and its camera are shared, so a switch rebuilds the
 * models and, outside the Turret, resets the field of view. The current sub-view outlives onExit,
 * so the next visit opens where the player left off.
 */
#include "ingame/CarrierIngameStateHandler.h"

#include <utility>

#include "core/Game.h"
#include "ingame/CarrierReadouts.h"
#include "screens/ScreenButtons.h"
#include "world/CarrierGroup.h"
#include "world/CarrierUnit.h"
#include "world/World.h"

namespace vorel_game {

namespace {

struct SubViewButtonEntry {
    const char* imageBase;
    const char* label;
    Vector2 centre;
};
// The order is tied to the CarrierSubView values: index i stands for sub-view i + 1, so Cargo (4)
// must stay at index 3.
const std::array<SubViewButtonEntry, 4> subViewButtonTable{{
    {"view_3p", "View", {5.0f, 60.0f}},
    {"view_cockpit", "Turret", {14.0f, 60.0f}},
    {"view_hangar", "Hangar", {23.0f, 60.0f}},
    {"view_cargo", "Cargo", {32.0f, 60.0f}},
}};
// Counted from a button's centre: the View button at (5, 60) gets its caption at (1, 50).
const Vector2 subViewLabelOffset{-4.0f, -10.0f};
const float sceneFovy = 45.0f;

} // namespace

// The sub-views take this->game because the parameter of the same name has already been moved
// from. This needs the game member to stay declared ahead of them.
CarrierIngameStateHandler::CarrierIngameStateHandler(std::shared_ptr<Game> game)
    : game(std::move(game)),
      skyColor{122, 197, 205, 255},
      currentSubView(CarrierSubViewView),
      viewSubView(this->game),
      turretSubView(this->game),
      hangarSubView(this->game),
      cargoSubView(this->game),
      subViewButtonIds{},
      dragging(false),
      lastMousePosition{0.0f, 0.0f}
{
    subViewButtons.setSoundPlayer(this->game->uiSounds());
}

CarrierIngameStateHandler::~CarrierIngameStateHandler() = default;

// The buttons must be in place before changeSubView runs, since it looks up the new sub-view's
// button id to mark it active.
void CarrierIngameStateHandler::onEnter()
{
    subViewButtons.clear();
    for (std::size_t i = 0; i < subViewButtonTable.size(); ++i) {
        const SubViewButtonEntry& entry = subViewButtonTable[i];
        UiPushButton button = ScreenButtons::pushButton(*game, entry.imageBase, entry.centre);
        if (game->getShowLabels()) {
            ScreenButtons::label(button, *game, entry.label, subViewLabelOffset);
        }
        subViewButtonIds[i] = subViewButtons.addButton(button);
    }
    // Rebuilding the scene here also drops every model of a world that has been replaced
    // since the last visit, before anything is drawn.
    changeSubView(currentSubView);
}

void CarrierIngameStateHandler::onExit()
{
    subViewButtons.clear();
    clearSubViews();
}

// The world is checked before anything changes, so a call without one leaves the current sub-view
// and its widgets as they were. Asking for the sub-view already current is not a no-op but
// rebuilds it, which onEnter relies on.
void CarrierIngameStateHandler::changeSubView(CarrierSubView subView)
{
    auto world = game->getWorld().lock();
    if (!world || subView < CarrierSubViewView || subView > CarrierSubViewCargo) {
        return;
    }
    currentSubView = subView;
    clearSubViews();
    sounds.reset();
    switch (currentSubView) {
    case CarrierSubViewView:
        buildScene(*world, true);
        viewSubView.build(*world);
        break;
    case CarrierSubViewTurret:
        buildScene(*world, false);
        turretSubView.build(*world);
        break;
    case CarrierSubViewHangar:
        buildEmptyScene();
        hangarSubView.build(*world);
        break;
    case CarrierSubViewCargo:
        buildEmptyScene();
        cargoSubView.build(*world);
        break;
    default: break;
    }
    // The buttons show the sub-view however it was chosen.
    subViewButtons.setActiveId(subViewButtonIds[currentSubView - 1]);
}

void CarrierIngameStateHandler::update()
{
    auto world = game->getWorld().lock();
    if (!world) {
        return;
    }
    // Comes before the sub-views, because View and Turret set the camera themselves afterwards.
    scene.followModel();

    const Vector2 mouse = game->getMousePosition();
    switch (currentSubView) {
    case CarrierSubViewView:
        // The View reads the centre of its orbit from the scene's model, so the carriers'
        // transforms go in first; otherwise the camera would circle last frame's position.
        refreshCarrierModels(*world);
        viewSubView.update(*world, scene, dragStep(mouse));
        sounds.update(CarrierReadouts::playerCarrier(*world), false);
        break;
    case CarrierSubViewTurret:
        refreshCarrierModels(*world);
        turretSubView.update(*world, scene, dragStep(mouse));
        sounds.update(CarrierReadouts::playerCarrier(*world), true);
        break;
    // Slot clicks are read here as the previous point call left them, since this frame's pointing
    // happens further down.
    case CarrierSubViewHangar: hangarSubView.update(*world); break;
    case CarrierSubViewCargo: cargoSubView.update(*world); break;
    default: break;
    }

    // A middle-button drag turns a camera; it must not also work the buttons.
    if (!IsMouseButtonDown(MOUSE_MIDDLE_BUTTON)) {
        UiFocus& focus = game->getFocus();
        subViewButtons.update(focus);
        switch (currentSubView) {
        case CarrierSubViewView: viewSubView.point(focus); break;
        case CarrierSubViewTurret: turretSubView.point(focus); break;
        case CarrierSubViewHangar: hangarSubView.point(focus); break;
        case CarrierSubViewCargo: cargoSubView.point(focus); break;
        default: break;
        }
    }

    // Comparing with currentSubView stops the active button from rebuilding the scene every frame.
    // From View, pressing Hangar makes i = 2 active, which gives sub-view 3 and differs from 1.
    // The loop ends there because currentSubView has just changed under it.
    for (std::size_t i = 0; i < subViewButtonIds.size(); ++i) {
        const CarrierSubView subView = static_cast<CarrierSubView>(i + 1);
        if (subViewButtons.getButton(subViewButtonIds[i]).isActive() && subView != currentSubView) {
            changeSubView(subView);
            break;
        }
    }
}

// Paints back to front: the 3D scene, then the sub-view's widgets over it, then the button row on
// top.
void CarrierIngameStateHandler::draw()
{
    ClearBackground(skyColor);
    scene.draw();
    switch (currentSubView) {
    case CarrierSubViewView: viewSubView.draw(); break;
    case CarrierSubViewTurret: turretSubView.draw(); break;
    case CarrierSubViewHangar: hangarSubView.draw(); break;
    case CarrierSubViewCargo: cargoSubView.draw(); break;
    default: break;
    }
    subViewButtons.draw();
}

CarrierSubView CarrierIngameStateHandler::getCurrentSubView() const
{
    return currentSubView;
}

Vector3 CarrierIngameStateHandler::getOrbitAngles() const
{
    return viewSubView.getOrbitAngles();
}

float CarrierIngameStateHandler::getOrbitZoom() const
{
    return viewSubView.getOrbitZoom();
}

// The zoom last used in the Turret, whichever sub-view is current.
float CarrierIngameStateHandler::getTurretFovy() const
{
    return turretSubView.getFovy();
}

int CarrierIngameStateHandler::getCargoScroll() const
{
    return cargoSubView.getScroll();
}

Scene3D& CarrierIngameStateHandler::getScene()
{
    return scene;
}

const UiPushButtonGroup& CarrierIngameStateHandler::getSubViewButtons() const
{
    return subViewButtons;
}

// Islands go in first, then the carriers, then the sea tiles, so a sea tile never displaces an
// island or carrier with the same id.
void CarrierIngameStateHandler::buildScene(const World& world, bool useViewCamera)
{
    // addModel keeps the first model under an id, so the order decides which of two equal ids wins.
    scene.clearModels();
    for (const auto& entry : world.getIslands()) {
        scene.addModel(static_cast<unsigned int>(entry.second.getId()), entry.second.getModel());
    }
    for (int team = 1; team <= 2; ++team) {
        const CarrierUnit carrier = world.getCarrierGroup(team)->getCarrier();
        // A team whose carrier has id 0 gets no model.
        if (carrier.getId() != 0) {
            scene.addModel(static_cast<unsigned int>(carrier.getId()), carrier.getModel());
        }
    }
    for (const GenericUnit& tile : world.getSeaTiles()) {
        scene.addModel(static_cast<unsigned int>(tile.getId()), tile.getModel());
    }
    // The View moves only the camera's position, so without this it would keep the Turret's zoom,
    // which can be as narrow as 15 degrees. The Turret needs no reset, as it writes its own angle
    // every update.
    if (useViewCamera) {
        Camera3D camera = scene.getCamera();
        camera.fovy = sceneFovy;
        scene.setCamera(camera);
    }
    scene.setFollowedModel(world.getControlledUnitId());
}

void CarrierIngameStateHandler::buildEmptyScene()
{
    // The 2D screens lie over an empty scene.
    scene.clearModels();
    // Overwrites the position and zoom that the last 3D sub-view left in the shared camera.
    Camera3D camera = scene.getCamera();
    camera.position = Vector3{0.0f, 0.0f, -5.0f};
    camera.target = Vector3{0.0f, 0.0f, 0.0f};
    camera.fovy = sceneFovy;
    scene.setCamera(camera);
}

// Copies just the carriers' transforms into the scene. Islands and sea tiles keep what buildScene
// gave them until the next rebuild.
void CarrierIngameStateHandler::refreshCarrierModels(const World& world)
{
    for (int team = 1; team <= 2; ++team) {
        const CarrierUnit carrier = world.getCarrierGroup(team)->getCarrier();
        scene.setModelTransform(static_cast<unsigned int>(carrier.getId()), carrier.getTransform());
    }
}

// Clears all four, so callers need not know which one was built last.
void CarrierIngameStateHandler::clearSubViews()
{
    viewSubView.clear();
    turretSubView.clear();
    hangarSubView.clear();
    cargoSubView.clear();
}

// Call it at most once a frame: each step moves lastMousePosition up to the mouse, so a second
// call would return no travel. Taking hold at (100, 50) returns (0, 0); with the mouse at (103,
// 48) in the next frame it returns (3, -2).
Vector2 CarrierIngameStateHandler::dragStep(Vector2 mouse)
{
    const bool down = IsMouseButtonDown(MOUSE_MIDDLE_BUTTON);
    if (down && !dragging) {
        // The first frame only takes hold, so a press never jumps the camera.
        HideCursor();
        dragging = true;
        lastMousePosition = mouse;
    } else if (IsMouseButtonUp(MOUSE_MIDDLE_BUTTON) && dragging) {
        ShowCursor();
        dragging = false;
    } else if (down && dragging) {
        const Vector2 travel{mouse.x - lastMousePosition.x, mouse.y - lastMousePosition.y};
        lastMousePosition = mouse;
        return travel;
    }
    return Vector2{0.0f, 0.0f};
}

} // namespace vorel_game
