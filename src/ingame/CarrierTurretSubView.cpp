/*
 * Turns mouse, key and stick input into turret requests and zoom, and puts the scene's camera at
 * the mount. The carrier is edited as a copy and stored back in the world, which does the turning
 * later, so the camera here still shows the angles of the carrier's last update. The zoom belongs
 * to this object and survives build and clear.
 */
#include "ingame/CarrierTurretSubView.h"

#include <algorithm>
#include <utility>

#include "core/Game.h"
#include "ingame/CarrierReadouts.h"
#include "ingame/ViewControls.h"
#include "raymath.h"
#include "scene/Scene3D.h"
#include "world/World.h"

namespace vorel_game {

namespace {

const float minFovy = 15.0f;
// The widest angle is also the unzoomed one; a smaller angle magnifies more.
const float maxFovy = 45.0f;
const float fovyStep = 1.0f;
// Zoom keys and triggers held: a wheel notch every two frames.
const float heldFovyStep = fovyStep / 2.0f;

} // namespace

CarrierTurretSubView::CarrierTurretSubView(std::shared_ptr<Game> game)
    : game(std::move(game)),
      compassId(0),
      fovy(maxFovy)
{
    widgets.setSoundPlayer(this->game->uiSounds());
}

CarrierTurretSubView::~CarrierTurretSubView() = default;

void CarrierTurretSubView::build(const World& world)
{
    widgets.clear();
    compassId = widgets.addCompassBar(UiCompassBar(game->imagePath("compass_bar.png"), Vector2{53.0f, 5.0f}));
    widgets.addImage(UiImage(game->imagePath("turret_scope.png"), Vector2{32.0f, 32.0f}));
    CarrierReadouts::addHealthText(widgets, *game, world, Vector2{48.0f, 57.0f});
}

void CarrierTurretSubView::update(World& world, Scene3D& scene, Vector2 dragTravel)
{
    CarrierUnit carrier = CarrierReadouts::playerCarrier(world);

    // Zoomed in, a pixel of travel turns the turret by less, down to a third of a degree.
    const float factor = fovy / maxFovy;
    game->getFocus().leaveArrowsToView();
    const Vector2 look = ViewControls::lookTravel();
    // At 15 degrees the factor is 15 / 45, so a 6 pixel drag to the right requests a yaw of -2,
    // against -6 at 45 degrees.
    const Vector2 request{-factor * (dragTravel.x + look.x), -factor * (dragTravel.y + look.y)};

    // Just the sign counts, so a fast spin still moves one step a frame.
    const int wheel = GetMouseWheelMove();
    if (wheel < 0) {
        fovy = std::min(maxFovy, fovy + fovyStep);
    } else if (wheel > 0) {
        fovy = std::max(minFovy, fovy - fovyStep);
    }
    fovy = Clamp(fovy - heldFovyStep * static_cast<float>(ViewControls::zoomHeld()), minFovy, maxFovy);

    // The carrier turns its mount, within its limits, in its next update.
    carrier.setYawInput(request.x);
    carrier.setPitchInput(request.y);
    // Without this the requests would be lost with the local copy.
    world.setCarrier(world.getPlayerTeam(), carrier);

    Camera3D camera = scene.getCamera();
    camera.position = Vector3Add(carrier.getTransform().position, carrier.getCameraOffset());
    camera.target = Vector3Add(camera.position, carrier.getCameraDirection());
    camera.fovy = fovy;
    scene.setCamera(camera);

    widgets.setCompassHeading(compassId, CarrierReadouts::playerCarrier(world).getCameraAngles().y);
}

void CarrierTurretSubView::point(UiFocus& focus)
{
    widgets.update(focus);
}

void CarrierTurretSubView::draw() const
{
    widgets.draw();
}

void CarrierTurretSubView::clear()
{
    widgets.clear();
}

float CarrierTurretSubView::getFovy() const
{
    return fovy;
}

} // namespace vorel_game
