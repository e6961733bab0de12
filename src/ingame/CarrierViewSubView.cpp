/*
 * Circles the scene's camera around the controlled unit and shows the carrier's steering and speed
 * on bars. The orbit is held as two angles and a zoom factor, which input changes and the next
 * update turns into a camera position. Widgets are made in build, which must run before update
 * because it assigns the ids that update writes to. The position text is no widget but is drawn
 * afresh each frame.
 */
#include "ingame/CarrierViewSubView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/Degrees.h"
#include "core/Game.h"
#include "ingame/CarrierReadouts.h"
#include "ingame/ViewControls.h"
#include "raymath.h"
#include "scene/Scene3D.h"
#include "world/World.h"

namespace vorel_game {

namespace {

const Vector2 positionTextPosition{44.0f, 57.0f};
// Multiplied by the zoom: the starting 0.3 puts the camera 2.25 units away, and the limits allow
// 1.875 to 22.5.
const float orbitDistance = 7.5f;
// The orbit camera's elevation stays between looking down steeply and just above the horizon.
const float minElevation = -60.0f;
const float maxElevation = -15.0f;
const float minOrbitZoom = 0.25f;
const float maxOrbitZoom = 3.0f;
const float orbitZoomStep = 0.05f;
// Zoom keys and triggers held: a wheel notch every two frames.
const float heldOrbitZoomStep = orbitZoomStep / 2.0f;

} // namespace

CarrierViewSubView::CarrierViewSubView(std::shared_ptr<Game> game)
    : game(std::move(game)),
      compassId(0),
      turnRateBarId(0),
      velocityBarId(0),
      orbitAngles{-30.0f, 0.0f, 0.0f},
      orbitZoom(0.3f)
{
    widgets.setSoundPlayer(this->game->uiSounds());
}

CarrierViewSubView::~CarrierViewSubView() = default;

void CarrierViewSubView::build(const World& world)
{
    widgets.clear();
    compassId = widgets.addCompassBar(UiCompassBar(game->imagePath("compass_bar.png"), Vector2{53.0f, 5.0f}));
    turnRateBarId = widgets.addControlBar(
        UiControlBar(UiControlBar::Axis::horizontal, game->imagePath("horizontal_control_bar.png"),
                     game->imagePath("horizontal_control_cursor.png"), Vector2{32.0f, 54.0f}));
    velocityBarId =
        widgets.addControlBar(UiControlBar(UiControlBar::Axis::vertical, game->imagePath("vertical_control_bar.png"),
                                           game->imagePath("vertical_control_cursor.png"), Vector2{5.0f, 32.0f}));
    CarrierReadouts::addHealthText(widgets, *game, world, Vector2{1.0f, 10.0f});
}

// The camera is placed before the input is read, so a drag or zoom made in this frame shows in the
// next one.
void CarrierViewSubView::update(const World& world, Scene3D& scene, Vector2 dragTravel)
{
    const Vector3 target = scene.getModelTransform(static_cast<unsigned int>(world.getControlledUnitId())).position;
    const float elevation = orbitAngles.x * DEG2RAD;
    const float azimuth = orbitAngles.y * DEG2RAD;
    // A negative elevation lifts the camera: at -30 degrees and azimuth 0 this gives about (0,
    // 3.75, 6.5), above the unit and off along +z, before the zoom scales it.
    const Vector3 rotated{orbitDistance * cosf(elevation) * sinf(azimuth), -orbitDistance * sinf(elevation),
                          orbitDistance * cosf(elevation) * cosf(azimuth)};
    scene.setCameraPosition(Vector3Add(target, Vector3Scale(rotated, orbitZoom)));

    // One canvas pixel of travel turns the camera by one degree; the arrows and the right stick
    // travel as a drag does.
    game->getFocus().leaveArrowsToView();
    const Vector2 look = ViewControls::lookTravel();
    // Azimuth wraps so the player can circle without end, while elevation stops at its limits:
    // from -20, a vertical travel of -10 would give -10 and is held at -15.
    orbitAngles.y = wrapDegrees(orbitAngles.y - dragTravel.x - look.x);
    orbitAngles.x = Clamp(orbitAngles.x - dragTravel.y - look.y, minElevation, maxElevation);

    const int wheel = GetMouseWheelMove();
    // The sign works the other way round from the Turret's: a negative wheel value brings this
    // camera closer.
    if (wheel < 0) {
        orbitZoom = std::max(minOrbitZoom, orbitZoom - orbitZoomStep);
    } else if (wheel > 0) {
        orbitZoom = std::min(maxOrbitZoom, orbitZoom + orbitZoomStep);
    }
    // Zooming in brings the camera closer, as the wheel turned towards the player does.
    orbitZoom =
        Clamp(orbitZoom - heldOrbitZoomStep * static_cast<float>(ViewControls::zoomHeld()), minOrbitZoom, maxOrbitZoom);

    // This compass follows the orbit camera's azimuth, not the carrier's heading.
    widgets.setCompassHeading(compassId, orbitAngles.y);
    const CarrierUnit carrier = CarrierReadouts::playerCarrier(world);
    widgets.setControlValue(turnRateBarId, carrier.getTurnRatio());
    widgets.setControlValue(velocityBarId, carrier.getSpeedRatio());
}

void CarrierViewSubView::point(UiFocus& focus)
{
    widgets.update(focus);
}

void CarrierViewSubView::draw() const
{
    widgets.draw();
    // Read from the world at draw time, so the figures keep up with the carrier, unlike the health
    // text made in build. With no world the text is left out.
    if (auto world = game->getWorld().lock()) {
        const Vector3 position = CarrierReadouts::playerCarrier(*world).getTransform().position;
        CarrierReadouts::drawText(*game, game->formatScaledPair(position.x, position.z), positionTextPosition);
    }
}

// Drops the widgets alone; the orbit angles and zoom stay for the next build.
void CarrierViewSubView::clear()
{
    widgets.clear();
}

Vector3 CarrierViewSubView::getOrbitAngles() const
{
    return orbitAngles;
}

float CarrierViewSubView::getOrbitZoom() const
{
    return orbitZoom;
}

} // namespace vorel_game
