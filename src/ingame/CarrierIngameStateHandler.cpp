#include "ingame/CarrierIngameStateHandler.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/Degrees.h"
#include "core/Game.h"
#include "ingame/IngameButtons.h"
#include "raymath.h"
#include "world/CargoKind.h"
#include "world/CarrierGroup.h"
#include "world/CarrierUnit.h"
#include "world/UnitState.h"
#include "world/World.h"

namespace vorel_game {

namespace {

const float fontSize = 5.0f;
const float fontSpacing = 1.0f;
const Vector2 positionTextPosition{44.0f, 57.0f};
const Vector2 progressTextPosition{48.0f, 57.0f};

struct SubViewButtonEntry {
    const char* imageBase;
    const char* label;
    Vector2 centre;
};
const std::array<SubViewButtonEntry, 4> subViewButtonTable{{
    {"view_3p", "View", {5.0f, 60.0f}},
    {"view_cockpit", "Turret", {14.0f, 60.0f}},
    {"view_hangar", "Hangar", {23.0f, 60.0f}},
    {"view_cargo", "Cargo", {32.0f, 60.0f}},
}};
const Vector2 subViewLabelOffset{-4.0f, -10.0f};

// The orbit camera's elevation stays between looking down steeply and just above the horizon.
const float minElevation = -60.0f;
const float maxElevation = -15.0f;
const float minOrbitZoom = 0.25f;
const float maxOrbitZoom = 3.0f;
const float orbitZoomStep = 0.05f;
const float minTurretFovy = 15.0f;
const float maxTurretFovy = 45.0f;
const float turretFovyStep = 1.0f;
const float sceneFovy = 45.0f;

// Hangar: one row per drone pair; every caption names the button under the mouse at one spot.
const int hangarRows = 4;
const float firstRowY = 21.0f;
const float rowSpacing = 8.0f;
const Vector2 hangarCaptionSpot{2.0f, 50.0f};
const char* const hangarHoverSuffix = "_hovered_normal.png";

struct StateLook {
    const char* imageBase;
    const char* airLabel;
    const char* gndLabel;
};
// By UnitState, Destroyed (1) to Launched (5): the look shows the state, the label the next action.
const std::array<StateLook, 5> stateLooks{{
    {"destroyed", "New", "New"},
    {"in_transit", "Landing", "Docking"},
    {"landed", "Launch", "Launch"},
    {"in_transit", "Launching", "Launching"},
    {"in_transit", "Land", "Dock"},
}};

struct WeaponLook {
    const char* imageBase;
    const char* label;
};
// By Weapon, Empty (0) to EmpBomb (4).
const std::array<WeaponLook, 5> weaponLooks{{
    {"empty_cargo", "Empty"},
    {"cannon", "Cannon"},
    {"missiles", "Missiles"},
    {"decoy", "Decoys"},
    {"emp_bomb", "EMP Bomb"},
}};

// Cargo: six kinds, four rows visible at a time.
const int visibleCargoRows = 4;
const int maxCargoScroll = CargoKindCount - visibleCargoRows;
const float cargoRowSpacing = 8.0f;
const std::array<const char*, CargoKindCount> cargoIcons{{
    "airdrone_icon.png", "gnddrone_icon.png", "cannon_icon.png",
    "missiles_icon.png", "decoy_icon.png", "emp_bomb_icon.png",
}};
const Vector2 hiddenPosition{0.0f, 0.0f};

StateLook stateLook(int state)
{
    // Anything outside the known states shows as a destroyed drone.
    if (state < UnitStateDestroyed || state > UnitStateLaunched) {
        state = UnitStateDestroyed;
    }
    return stateLooks[state - UnitStateDestroyed];
}

WeaponLook weaponLook(int weapon)
{
    // Cycling turns an unknown slot value into Empty, so show it as Empty too.
    if (weapon < 0 || weapon >= static_cast<int>(weaponLooks.size())) {
        weapon = 0;
    }
    return weaponLooks[weapon];
}

CarrierUnit playerCarrier(const World& world)
{
    return world.getCarrierGroup(world.getPlayerTeam())->getCarrier();
}

} // namespace

CarrierIngameStateHandler::CarrierIngameStateHandler(std::shared_ptr<Game> game)
    : game(std::move(game)),
      skyColor{122, 197, 205, 255},
      textColor{205, 127, 50, 255},
      currentSubView(CarrierSubViewView),
      compassId(0),
      healthTextId(0),
      turnRateBarId(0),
      velocityBarId(0),
      orbitOffset{0.0f, 0.0f, 7.5f},
      orbitAngles{-30.0f, 0.0f, 0.0f},
      orbitZoom(0.3f),
      scopeImageId(0),
      turretFovy(45.0f),
      subViewButtonIds{},
      dragging(false),
      lastMousePosition{0.0f, 0.0f},
      hangarBackgroundId(0),
      airStateIds{},
      airSlot1Ids{},
      airSlot2Ids{},
      gndStateIds{},
      gndSlot1Ids{},
      gndSlot2Ids{},
      cargoScroll(0),
      cargoBackgroundId(0),
      scrollUpId(0),
      scrollDownId(0),
      iconIds{},
      stockTextIds{},
      incIds{},
      decIds{},
      orderTextIds{},
      costTextId(0),
      fundsTextId(0),
      orderButtonId(0),
      stockTextColor{51, 51, 102, 255},
      orderTextColor{134, 148, 159, 255},
      warningTextColor{211, 73, 78, 255}
{
}

CarrierIngameStateHandler::~CarrierIngameStateHandler() = default;

void CarrierIngameStateHandler::onEnter()
{
    subViewButtons.clear();
    for (std::size_t i = 0; i < subViewButtonTable.size(); ++i) {
        const SubViewButtonEntry& entry = subViewButtonTable[i];
        UiPushButton button = IngameButtons::pushButton(*game, entry.imageBase, entry.centre);
        if (game->getShowLabels()) {
            IngameButtons::caption(button, *game, entry.label, subViewLabelOffset);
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
    widgets.clear();
}

void CarrierIngameStateHandler::changeSubView(CarrierSubView subView)
{
    auto world = game->getWorld().lock();
    if (!world) {
        return;
    }
    currentSubView = subView;
    switch (currentSubView) {
    case CarrierSubViewView:
        buildScene(*world, true);
        buildViewScreen(*world);
        break;
    case CarrierSubViewTurret:
        buildScene(*world, false);
        buildTurretScreen(*world);
        break;
    case CarrierSubViewHangar:
    case CarrierSubViewCargo: {
        // The 2D screens lie over an empty scene.
        scene.clearModels();
        Camera3D camera = scene.getCamera();
        camera.position = Vector3{0.0f, 0.0f, -5.0f};
        camera.target = Vector3{0.0f, 0.0f, 0.0f};
        camera.fovy = sceneFovy;
        scene.setCamera(camera);
        if (currentSubView == CarrierSubViewHangar) {
            buildHangarScreen(*world);
        } else {
            buildCargoScreen(*world);
        }
        break;
    }
    default:
        return;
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
    scene.followModel();

    switch (currentSubView) {
    case CarrierSubViewView: updateView(*world); break;
    case CarrierSubViewTurret: updateTurret(*world); break;
    case CarrierSubViewHangar: updateHangar(*world); break;
    case CarrierSubViewCargo: updateCargo(*world); break;
    default: break;
    }

    // The bars follow the carrier in every sub-view; only the View screen shows them.
    const CarrierUnit carrier = playerCarrier(*world);
    widgets.setTurnRate(turnRateBarId, carrier.getTurnRatio());
    widgets.setVelocity(velocityBarId, carrier.getSpeedRatio());

    // A middle-button drag turns a camera; it must not also work the buttons.
    if (!IsMouseButtonDown(MOUSE_MIDDLE_BUTTON)) {
        const Vector2 mouse = game->getMousePosition();
        subViewButtons.update(mouse);
        widgets.update(mouse);
    }

    for (std::size_t i = 0; i < subViewButtonIds.size(); ++i) {
        const CarrierSubView subView = static_cast<CarrierSubView>(i + 1);
        if (subViewButtons.getButton(subViewButtonIds[i]).isActive() && subView != currentSubView) {
            changeSubView(subView);
            break;
        }
    }
}

void CarrierIngameStateHandler::draw()
{
    ClearBackground(skyColor);
    scene.draw();
    widgets.draw();

    switch (currentSubView) {
    case CarrierSubViewView:
        if (auto world = game->getWorld().lock()) {
            const Vector3 position = playerCarrier(*world).getTransform().position;
            DrawTextEx(game->getFont(), game->formatScaledPair(position.x, position.z).c_str(), positionTextPosition,
                       fontSize, fontSpacing, textColor);
        }
        break;
    case CarrierSubViewCargo:
        drawCargoOverlay();
        break;
    default:
        break;
    }

    subViewButtons.draw();
}

CarrierSubView CarrierIngameStateHandler::getCurrentSubView() const
{
    return currentSubView;
}

Vector3 CarrierIngameStateHandler::getOrbitAngles() const
{
    return orbitAngles;
}

float CarrierIngameStateHandler::getOrbitZoom() const
{
    return orbitZoom;
}

float CarrierIngameStateHandler::getTurretFovy() const
{
    return turretFovy;
}

int CarrierIngameStateHandler::getCargoScroll() const
{
    return cargoScroll;
}

Scene3D& CarrierIngameStateHandler::getScene()
{
    return scene;
}

const UiPushButtonGroup& CarrierIngameStateHandler::getSubViewButtons() const
{
    return subViewButtons;
}

void CarrierIngameStateHandler::buildScene(const World& world, bool useViewCamera)
{
    // addModel keeps the first model under an id, so the order decides which of two equal ids wins.
    scene.clearModels();
    for (const auto& entry : world.getIslands()) {
        scene.addModel(static_cast<unsigned int>(entry.second.getId()), entry.second.getModel());
    }
    for (int team = 1; team <= 2; ++team) {
        const CarrierUnit carrier = world.getCarrierGroup(team)->getCarrier();
        if (carrier.getId() != 0) {
            scene.addModel(static_cast<unsigned int>(carrier.getId()), carrier.getModel());
        }
    }
    for (const GenericUnit& tile : world.getSeaTiles()) {
        scene.addModel(static_cast<unsigned int>(tile.getId()), tile.getModel());
    }
    if (useViewCamera) {
        Camera3D camera = scene.getCamera();
        camera.fovy = sceneFovy;
        scene.setCamera(camera);
    }
    scene.setFollowedModel(world.getControlledUnitId());
}

void CarrierIngameStateHandler::buildViewScreen(const World& world)
{
    widgets.clear();
    compassId = widgets.addCompassBar(UiCompassBar(game->imagePath("compass_bar.png"), Vector2{53.0f, 5.0f}));
    turnRateBarId = widgets.addTurnRateBar(UiTurnRateBar(game->imagePath("horizontal_control_bar.png"),
                                                         game->imagePath("horizontal_control_cursor.png"),
                                                         Vector2{32.0f, 54.0f}));
    velocityBarId = widgets.addVelocityBar(UiVelocityBar(game->imagePath("vertical_control_bar.png"),
                                                         game->imagePath("vertical_control_cursor.png"),
                                                         Vector2{5.0f, 32.0f}));
    addHealthText(world, Vector2{1.0f, 10.0f});
}

void CarrierIngameStateHandler::buildTurretScreen(const World& world)
{
    widgets.clear();
    compassId = widgets.addCompassBar(UiCompassBar(game->imagePath("compass_bar.png"), Vector2{53.0f, 5.0f}));
    scopeImageId = widgets.addImage(UiImage(game->imagePath("turret_scope.png"), Vector2{32.0f, 32.0f}));
    addHealthText(world, Vector2{48.0f, 57.0f});
}

void CarrierIngameStateHandler::addHealthText(const World& world, Vector2 position)
{
    // Made once per build: it does not follow the integrity while the sub-view stays current.
    const CarrierUnit carrier = playerCarrier(world);
    const float percent = carrier.getIntegrity() / carrier.getMaxIntegrity() * 100.0f;
    healthTextId = widgets.addText(UiText(game->formatPercent(percent), textColor, position, game->getFont()));
}

void CarrierIngameStateHandler::refreshCarrierModels(const World& world)
{
    for (int team = 1; team <= 2; ++team) {
        const CarrierUnit carrier = world.getCarrierGroup(team)->getCarrier();
        scene.setModelTransform(static_cast<unsigned int>(carrier.getId()), carrier.getTransform());
    }
}

void CarrierIngameStateHandler::updateView(const World& world)
{
    refreshCarrierModels(world);
    updateOrbitCamera(world);
    widgets.setCompassHeading(compassId, orbitAngles.y);
}

void CarrierIngameStateHandler::updateTurret(World& world)
{
    refreshCarrierModels(world);
    updateTurretCamera(world);
    widgets.setCompassHeading(compassId, playerCarrier(world).getCameraAngles().y);
}

void CarrierIngameStateHandler::updateOrbitCamera(const World& world)
{
    const Vector2 mouse = game->getMousePosition();
    const Vector3 target =
        scene.getModelTransform(static_cast<unsigned int>(world.getControlledUnitId())).position;
    const float distance = orbitOffset.z;
    const float elevation = orbitAngles.x * DEG2RAD;
    const float azimuth = orbitAngles.y * DEG2RAD;
    const Vector3 rotated{distance * cosf(elevation) * sinf(azimuth), -distance * sinf(elevation),
                          distance * cosf(elevation) * cosf(azimuth)};
    scene.setCameraPosition(Vector3Add(target, Vector3Scale(rotated, orbitZoom)));

    // One canvas pixel of travel turns the camera by one degree.
    const Vector2 travel = dragStep(mouse);
    orbitAngles.y = wrapDegrees(orbitAngles.y - travel.x);
    orbitAngles.x = Clamp(orbitAngles.x - travel.y, minElevation, maxElevation);

    const int wheel = GetMouseWheelMove();
    if (wheel < 0) {
        orbitZoom = std::max(minOrbitZoom, orbitZoom - orbitZoomStep);
    } else if (wheel > 0) {
        orbitZoom = std::min(maxOrbitZoom, orbitZoom + orbitZoomStep);
    }
}

void CarrierIngameStateHandler::updateTurretCamera(World& world)
{
    const Vector2 mouse = game->getMousePosition();
    CarrierUnit carrier = playerCarrier(world);

    // Zoomed in, a pixel of travel turns the turret by less, down to a third of a degree.
    const float factor = turretFovy / maxTurretFovy;
    const Vector2 travel = dragStep(mouse);
    const Vector2 request{-factor * travel.x, -factor * travel.y};

    const int wheel = GetMouseWheelMove();
    if (wheel < 0) {
        turretFovy = std::min(maxTurretFovy, turretFovy + turretFovyStep);
    } else if (wheel > 0) {
        turretFovy = std::max(minTurretFovy, turretFovy - turretFovyStep);
    }

    // The carrier turns its mount, within its limits, in its next update.
    carrier.setYawInput(request.x);
    carrier.setPitchInput(request.y);
    world.setCarrier(world.getPlayerTeam(), carrier);

    Camera3D camera = scene.getCamera();
    camera.position = Vector3Add(carrier.getTransform().position, carrier.getCameraOffset());
    camera.target = Vector3Add(camera.position, carrier.getCameraDirection());
    camera.fovy = turretFovy;
    scene.setCamera(camera);
}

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

void CarrierIngameStateHandler::buildHangarScreen(const World& world)
{
    widgets.clear();
    hangarBackgroundId = widgets.addImage(UiImage(game->imagePath("carrier_hangar_screen.png"), Vector2{32.0f, 32.0f}));

    const CarrierGroup* group = world.getCarrierGroup(world.getPlayerTeam());
    const std::vector<AirDroneUnit> airDrones = group->getAirDrones();
    const std::vector<GndDroneUnit> gndDrones = group->getGndDrones();

    // A button whose caption sits at the common caption spot, whatever its own place.
    auto addButton = [this](const char* imageBase, const char* label, Vector2 centre) {
        UiButton button = IngameButtons::plainButton(*game, imageBase, hangarHoverSuffix, centre);
        IngameButtons::caption(button, *game, label,
                               Vector2{hangarCaptionSpot.x - centre.x, hangarCaptionSpot.y - centre.y});
        return widgets.addButton(button);
    };

    for (int row = 0; row < hangarRows; ++row) {
        const float y = firstRowY + rowSpacing * static_cast<float>(row);
        if (row < static_cast<int>(airDrones.size())) {
            const AirDroneUnit& drone = airDrones[row];
            const StateLook state = stateLook(drone.getState());
            airStateIds[row] = addButton(state.imageBase, state.airLabel, Vector2{13.0f, y});
            const WeaponLook slot1 = weaponLook(drone.getWeaponSlot1());
            airSlot1Ids[row] = addButton(slot1.imageBase, slot1.label, Vector2{21.0f, y});
            const WeaponLook slot2 = weaponLook(drone.getWeaponSlot2());
            airSlot2Ids[row] = addButton(slot2.imageBase, slot2.label, Vector2{29.0f, y});
        }
        if (row < static_cast<int>(gndDrones.size())) {
            const GndDroneUnit& drone = gndDrones[row];
            const StateLook state = stateLook(drone.getState());
            gndStateIds[row] = addButton(state.imageBase, state.gndLabel, Vector2{44.0f, y});
            const WeaponLook slot1 = weaponLook(drone.getWeaponSlot1());
            gndSlot1Ids[row] = addButton(slot1.imageBase, slot1.label, Vector2{52.0f, y});
            const WeaponLook slot2 = weaponLook(drone.getWeaponSlot2());
            gndSlot2Ids[row] = addButton(slot2.imageBase, slot2.label, Vector2{60.0f, y});
        }
    }
}

void CarrierIngameStateHandler::updateHangar(const World& world)
{
    CarrierGroup* group = world.getCarrierGroup(world.getPlayerTeam());
    const std::vector<AirDroneUnit> airDrones = group->getAirDrones();
    const std::vector<GndDroneUnit> gndDrones = group->getGndDrones();
    bool changed = false;

    // Weapons are changed only on landed drones; the state buttons just show the state.
    auto cycleSlots = [this, &changed](auto drone, int slot1Id, int slot2Id) {
        const bool landed = drone.getState() == UnitStateLanded;
        if (widgets.getButton(slot1Id).wasClicked() && landed) {
            drone.cycleWeaponSlot1();
            changed = true;
        }
        if (widgets.getButton(slot2Id).wasClicked() && landed) {
            drone.cycleWeaponSlot2();
            changed = true;
        }
        return drone;
    };

    for (int row = 0; row < hangarRows; ++row) {
        if (row < static_cast<int>(airDrones.size())) {
            const AirDroneUnit drone = cycleSlots(airDrones[row], airSlot1Ids[row], airSlot2Ids[row]);
            group->setAirDrone(drone.getId(), drone);
        }
        if (row < static_cast<int>(gndDrones.size())) {
            const GndDroneUnit drone = cycleSlots(gndDrones[row], gndSlot1Ids[row], gndSlot2Ids[row]);
            group->setGndDrone(drone.getId(), drone);
        }
    }
    if (changed) {
        buildHangarScreen(world);
    }
}

void CarrierIngameStateHandler::buildCargoScreen(const World& world)
{
    const CarrierUnit carrier = playerCarrier(world);
    const Font font = game->getFont();
    widgets.clear();
    cargoBackgroundId = widgets.addImage(UiImage(game->imagePath("carrier_cargo_screen.png"), Vector2{32.0f, 32.0f}));

    auto addButton = [this](const char* imageBase, const char* hoverSuffix, Vector2 centre, const char* label,
                            Vector2 labelOffset, bool visible) {
        UiButton button = IngameButtons::plainButton(*game, imageBase, hoverSuffix, centre);
        IngameButtons::caption(button, *game, label, labelOffset);
        button.setVisible(visible);
        return widgets.addButton(button);
    };

    scrollUpId = addButton("up_button", "_hovered.png", Vector2{5.0f, 13.0f}, "Up", Vector2{4.0f, -3.0f}, true);
    scrollDownId = addButton("down_button", "_hovered.png", Vector2{5.0f, 53.0f}, "Down", Vector2{4.0f, -3.0f}, true);

    for (int kind = 0; kind < CargoKindCount; ++kind) {
        const float top = cargoRowSpacing * static_cast<float>(kind - cargoScroll);
        const bool visible = kind >= cargoScroll && kind < cargoScroll + visibleCargoRows;

        UiImage icon(game->imagePath(cargoIcons[kind]), visible ? Vector2{4.5f, top + 20.0f} : hiddenPosition);
        icon.setVisible(visible);
        iconIds[kind] = widgets.addImage(icon);

        UiText stock(game->formatPair(carrier.getStock(kind), carrier.getCapacity(kind)), stockTextColor,
                     Vector2{9.0f, top + 18.0f}, font);
        stock.setVisible(visible);
        stockTextIds[kind] = widgets.addText(stock);

        incIds[kind] = addButton("plus_button", "_hovered.png", visible ? Vector2{44.0f, top + 21.0f} : hiddenPosition,
                                 "Inc", Vector2{-14.0f, -3.0f}, visible);
        decIds[kind] = addButton("minus_button", "_hovered.png",
                                 visible ? Vector2{60.0f, top + 21.0f} : hiddenPosition, "Dec", Vector2{-31.0f, -3.0f},
                                 visible);

        UiText order(game->formatTwoDigits(carrier.getOrder(kind)), orderTextColor, Vector2{48.0f, top + 18.0f}, font);
        order.setVisible(visible);
        orderTextIds[kind] = widgets.addText(order);
    }

    const int cost = carrier.getOrderCost();
    const Color costColor = cost > carrier.getFunds() ? warningTextColor : orderTextColor;
    costTextId = widgets.addText(UiText(game->formatFiveDigits(cost), costColor, Vector2{12.0f, 50.0f}, font));
    fundsTextId = widgets.addText(
        UiText(game->formatFiveDigits(carrier.getFunds()), stockTextColor, Vector2{36.0f, 50.0f}, font));
    orderButtonId =
        addButton("buy_button", "_hovered_normal.png", Vector2{60.0f, 53.0f}, "Order", Vector2{-16.0f, 4.0f}, true);
}

void CarrierIngameStateHandler::updateCargo(const World& world)
{
    CarrierGroup* group = world.getCarrierGroup(world.getPlayerTeam());
    CarrierUnit carrier = group->getCarrier();
    const int cost = carrier.getOrderCost();
    const int funds = carrier.getFunds();
    const bool delivered = carrier.isOrderDelivered();
    bool changed = false;

    // One order at a time, paid in full when placed.
    if (widgets.getButton(orderButtonId).wasClicked() && cost != 0 && funds >= cost && !carrier.isOrderPending()) {
        carrier.setOrderPending(true);
        carrier.setFunds(funds - cost);
        changed = true;
    }
    group->setCarrier(carrier);

    if (widgets.getButton(scrollUpId).wasClicked()) {
        cargoScroll = std::max(0, cargoScroll - 1);
        changed = true;
    } else if (widgets.getButton(scrollDownId).wasClicked()) {
        cargoScroll = std::min(maxCargoScroll, cargoScroll + 1);
        changed = true;
    }

    // While an order is on its way its counts stay as paid for: the carrier delivers the counts
    // that stand on arrival, so changing them now would deliver unpaid stock or swallow the money.
    if (!carrier.isOrderPending()) {
        for (int kind = 0; kind < CargoKindCount; ++kind) {
            const int count = carrier.getOrder(kind);
            const int limit = carrier.getOrderLimit(kind);
            if (widgets.getButton(incIds[kind]).wasClicked()) {
                carrier.setOrder(kind, count < limit - count ? count + 1 : limit - count);
                changed = true;
            } else if (widgets.getButton(decIds[kind]).wasClicked()) {
                carrier.setOrder(kind, std::max(0, count - 1));
                changed = true;
            }
        }
    }

    if (changed || delivered) {
        if (delivered) {
            carrier.clearOrderDelivered();
        }
        group->setCarrier(carrier);
        buildCargoScreen(world);
    }
}

void CarrierIngameStateHandler::drawCargoOverlay() const
{
    auto world = game->getWorld().lock();
    if (!world) {
        return;
    }
    const CarrierUnit carrier = playerCarrier(*world);
    if (carrier.isOrderPending()) {
        DrawTextEx(game->getFont(), game->formatPercent(carrier.getOrderProgress()).c_str(), progressTextPosition,
                   fontSize, fontSpacing, textColor);
    }
}

} // namespace vorel_game
