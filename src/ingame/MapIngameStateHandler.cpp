/*
 * Shows a top-down map of the world and turns mouse, key and pad input into pans, zooms, island
 * selections and navigation targets. onEnter builds the widgets and icons and must run before
 * update and draw, which dereference them; onExit releases them again. Each frame update changes
 * the centre and zoom kept here and writes the selection, target and auto mode into the World, and
 * draw then reads both. The centre, zoom level and names flag outlive a visit, so the map reopens
 * as it was left. The World is locked afresh in each call, and with none there is nothing to work
 * or show.
 */
#include "ingame/MapIngameStateHandler.h"

#include <algorithm>
#include <utility>

#include "core/Game.h"
#include "core/PadInput.h"
#include "ingame/ViewControls.h"
#include "screens/ScreenButtons.h"
#include "world/CarrierGroup.h"
#include "world/CarrierUnit.h"
#include "world/IslandDefinition.h"
#include "world/World.h"

namespace vorel_game {

namespace {

// The canvas point at which viewCenter appears. worldToMap and mapToWorld must share it, or clicks
// would land beside what is drawn.
const Vector2 mapCentre{32.0f, 32.0f};
// Clicks on the map act only between the view buttons above and the zoom row below.
const Rectangle mapBand{0.0f, 10.0f, 64.0f, 44.0f};
const Vector2 sectorTextPosition{44.0f, 57.0f};
const float fontSize = 5.0f;
const float fontSpacing = 1.0f;
// 68 of 255, so a name shows at about 27 percent opacity in its island's colour.
const unsigned char nameAlpha = 68;
// Squared distance beyond which no island counts as the nearest one.
const float farthestSelection = 10000000000.0f;
const float edgeMargin = 0.01f;
// Used for an island whose team is not 0, 1 or 2.
const Color otherIslandColor{255, 255, 255, 255};

// Entry i of these three arrays, of zoomButtonIds and of zoomScales belongs to zoom level i + 1,
// so they must keep the same order.
const std::array<const char*, 3> zoomImageBases{{"zoom_1", "zoom_2", "zoom_3"}};
const std::array<const char*, 3> zoomLabels{{"Zoom 1", "Zoom 2", "Zoom 3"}};
const std::array<Vector2, 3> zoomCentres{{{5.0f, 60.0f}, {14.0f, 60.0f}, {23.0f, 60.0f}}};
const Vector2 bottomLabelOffset{-4.0f, -10.0f};

// Drops the height: the world's z becomes the y of the flat map position.
Vector2 planePosition(Vector3 position)
{
    return Vector2{position.x, position.z};
}

} // namespace

// The scales are canvas pixels per world unit, so a larger one is a closer view: 64 pixels span 64
// * 260 = 16640 units at level 1 and 64 * 25 = 1600 at level 3.
MapIngameStateHandler::MapIngameStateHandler(std::shared_ptr<Game> game)
    : game(std::move(game)),
      backgroundColor{0, 0, 0, 255},
      team1TextColor{93, 118, 203, 255},
      team2TextColor{211, 73, 78, 255},
      targetLineColor{255, 255, 255, 68},
      zoomLevel(1),
      showNames(true),
      namesToggleId(0),
      zoomButtonIds{},
      zoomScales{{1.0f / 260.0f, 1.0f / 75.0f, 1.0f / 25.0f}},
      gridColor{78, 74, 78, 68},
      borderColor{78, 74, 78, 136},
      team0IslandColor{113, 170, 52, 255},
      team1IslandColor{93, 118, 203, 255},
      team2IslandColor{211, 73, 78, 255},
      viewCenter{0.0f, 0.0f},
      viewCenterSet(false),
      dragging(false),
      dragAnchor{0.0f, 0.0f}
{
    // The parameter of the same name was moved from and is empty by now, so the member has to be
    // reached through this.
    widgets.setSoundPlayer(this->game->uiSounds());
    zoomButtons.setSoundPlayer(this->game->uiSounds());
}

MapIngameStateHandler::~MapIngameStateHandler() = default;

void MapIngameStateHandler::onEnter()
{
    const bool labels = game->getShowLabels();

    widgets.clear();
    UiToggleButton names = ScreenButtons::toggleButton(*game, "switch", Vector2{60.0f, 5.0f});
    if (labels) {
        ScreenButtons::label(names, *game, "Names", Vector2{-16.0f, 3.0f});
    }
    // The switch is built anew on every entry; showNames carries its state over from the last
    // visit.
    names.setOn(showNames);
    namesToggleId = widgets.addToggleButton(names);

    zoomButtons.clear();
    for (std::size_t i = 0; i < zoomCentres.size(); ++i) {
        UiPushButton zoom = ScreenButtons::pushButton(*game, zoomImageBases[i], zoomCentres[i]);
        if (labels) {
            ScreenButtons::label(zoom, *game, zoomLabels[i], bottomLabelOffset);
        }
        zoomButtonIds[i] = zoomButtons.addButton(zoom);
    }

    // Only the first entry that finds a world centres the map: bounds of (0, 0) and (4000, 2000)
    // give (2000, 1000). Without a world the flag stays false, so a later entry does it.
    if (auto world = game->getWorld().lock()) {
        if (!viewCenterSet) {
            const Vector2 min = world->getWorldMin();
            const Vector2 max = world->getWorldMax();
            viewCenter = Vector2{(min.x + max.x) / 2.0f, (min.y + max.y) / 2.0f};
            viewCenterSet = true;
        }
        // The centre outlives new worlds; one panned far out in a larger world comes back to this one's edge.
        viewCenter = clampToWorld(*world, viewCenter);
    }

    // The images need some position when built. The carrier icons and the focus marker get their
    // real one just before they are drawn, the target marker in update.
    const Vector2 placedLater{0.0f, 0.0f};
    team1CarrierIcon = std::make_unique<UiImage>(game->imagePath("team1_carrier_icon.png"), placedLater);
    team2CarrierIcon = std::make_unique<UiImage>(game->imagePath("team2_carrier_icon.png"), placedLater);
    focusMarker = std::make_unique<UiImage>(game->imagePath("focus_marker.png"), placedLater);
    targetMarker = std::make_unique<UiImage>(game->imagePath("nav_marker.png"), placedLater);
    // Kept out of widgets because its state belongs to the carrier: update and draw work it by
    // hand.
    autoNavToggle =
        std::make_unique<UiToggleButton>(ScreenButtons::toggleButton(*game, "auto_mode", Vector2{36.0f, 60.0f}));
    if (labels) {
        ScreenButtons::label(*autoNavToggle, *game, "Auto Nav", bottomLabelOffset);
    }

    // The new buttons know nothing of the earlier choice, so the kept level is selected again.
    // zoomLevel stays within 1 to 3, which keeps the index valid.
    zoomButtons.setActiveId(zoomButtonIds[zoomLevel - 1]);
}

void MapIngameStateHandler::onExit()
{
    team1CarrierIcon.reset();
    team2CarrierIcon.reset();
    focusMarker.reset();
    targetMarker.reset();
    autoNavToggle.reset();
    zoomButtons.clear();
    widgets.clear();
}

void MapIngameStateHandler::update()
{
    auto world = game->getWorld().lock();
    if (!world) {
        return;
    }
    const int team = world->getPlayerTeam();
    CarrierUnit carrier = world->getCarrierGroup(team)->getCarrier();
    const float scale = zoomScale();
    const Vector2 mouse = game->getMousePosition();

    updateNamesToggle();
    UiFocus& focus = game->getFocus();
    widgets.update(focus);
    zoomButtons.update(focus);
    // Must come before the loop below: a zoom step only activates a button there, and the loop
    // turns the active button into zoomLevel in the same frame.
    useKeysAndPads(*world, scale);

    for (std::size_t i = 0; i < zoomButtonIds.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        if (zoomButtons.getButton(zoomButtonIds[i]).isActive() && level != zoomLevel) {
            zoomLevel = level;
            break;
        }
    }

    // The switch shows the stored flag; a press flips it and the flipped flag is stored.
    autoNavToggle->setOn(carrier.isAutoMode());
    // As no handler owns this switch, it is offered to the focus here and then takes the focus's
    // pointer.
    focus.offer(autoNavToggle->getNormalRectangle());
    autoNavToggle->update(focus.getPointer());
    // A difference can only come from the press just handled, since the switch was set from the
    // carrier above. The changed unit is a local object, so setCarrier has to hand it back to the
    // world.
    if (autoNavToggle->isOn() != carrier.isAutoMode()) {
        carrier.setAutoMode(autoNavToggle->isOn());
        world->setCarrier(team, carrier);
    }

    targetMarker->setPosition(worldToMap(carrier.getAutoTarget(), scale));

    updatePanning(*world, mouse);

    if (CheckCollisionPointRec(mouse, mapBand)) {
        // Tests for a held button, not a fresh press, so the selection follows the pointer while
        // it is dragged; the right button does the same for the target.
        if (IsMouseButtonDown(MOUSE_LEFT_BUTTON)) {
            selectIslandAt(*world, mouse, scale);
        }
        if (IsMouseButtonDown(MOUSE_RIGHT_BUTTON)) {
            setAutoTargetAt(*world, mouse, scale);
        }
    }
}

void MapIngameStateHandler::draw()
{
    ClearBackground(backgroundColor);
    auto world = game->getWorld().lock();
    // Without a world the buttons are left out too, matching update, which does not work them
    // then.
    if (!world) {
        return;
    }
    const float scale = zoomScale();

    // Later calls paint over earlier ones: grid, islands, carriers, the target line and marker,
    // then the text and buttons on top.
    drawGrid(*world, scale);
    drawIslands(*world, scale);
    drawCarriers(*world, scale);

    autoNavToggle->draw();

    const CarrierUnit carrier = world->getCarrierGroup(world->getPlayerTeam())->getCarrier();
    const Vector2 from = worldToMap(planePosition(carrier.getTransform().position), scale);
    const Vector2 to = worldToMap(carrier.getAutoTarget(), scale);
    // The line is drawn whether auto mode is on or off.
    DrawLine(static_cast<int>(from.x), static_cast<int>(from.y), static_cast<int>(to.x), static_cast<int>(to.y),
             targetLineColor);
    targetMarker->draw();

    const Color sectorColor = world->getPlayerTeam() == 1 ? team1TextColor : team2TextColor;
    DrawTextEx(game->getFont(), game->formatScaledPair(viewCenter.x, viewCenter.y).c_str(), sectorTextPosition,
               fontSize, fontSpacing, sectorColor);

    zoomButtons.draw();
    widgets.draw();
}

Vector2 MapIngameStateHandler::getViewCenter() const
{
    return viewCenter;
}

int MapIngameStateHandler::getZoomLevel() const
{
    return zoomLevel;
}

bool MapIngameStateHandler::isShowNames() const
{
    return showNames;
}

const UiPushButtonGroup& MapIngameStateHandler::getZoomButtons() const
{
    return zoomButtons;
}

// At scale 1/25 with the centre at (100, 200), the position (150, 200) lies 50 / 25 = 2 pixels
// right of the middle, at (34, 32).
Vector2 MapIngameStateHandler::worldToMap(Vector2 position, float scale) const
{
    return Vector2{(position.x - viewCenter.x) * scale + mapCentre.x,
                   (position.y - viewCenter.y) * scale + mapCentre.y};
}

// The inverse of worldToMap, given the same scale and centre: (34, 32) in the example there leads
// back to (150, 200).
Vector2 MapIngameStateHandler::mapToWorld(Vector2 point, float scale) const
{
    return Vector2{(point.x - mapCentre.x) / scale + viewCenter.x, (point.y - mapCentre.y) / scale + viewCenter.y};
}

float MapIngameStateHandler::zoomScale() const
{
    return zoomScales[zoomLevel - 1];
}

// The arrows and the right stick pan as a drag would (the other way: they move the view, a drag
// the map); + and - and the triggers step the zoom; N and X set the navigation target at the
// map's centre, I and Y select the island nearest it.
void MapIngameStateHandler::useKeysAndPads(World& world, float scale)
{
    game->getFocus().leaveArrowsToView();
    const Vector2 look = ViewControls::lookTravel();
    // Dividing by the scale turns canvas travel into world units, so panning looks equally fast at
    // each zoom: a travel of 2 moves the centre 150 units at level 2 and 50 at level 3.
    viewCenter = clampToWorld(world, Vector2{viewCenter.x + look.x / scale, viewCenter.y + look.y / scale});
    const int zoomStep = ViewControls::zoomPressed();
    if (zoomStep != 0) {
        // Stops at the ends instead of wrapping: a step up from level 3 gives 4, which is cut back
        // to 3.
        const int level = std::min(std::max(zoomLevel + zoomStep, 1), static_cast<int>(zoomButtonIds.size()));
        zoomButtons.setActiveId(zoomButtonIds[static_cast<std::size_t>(level - 1)]);
    }
    if (IsKeyPressed(KEY_N) || PadInput::pressed(GAMEPAD_BUTTON_RIGHT_FACE_LEFT)) {
        // mapToWorld turns mapCentre into viewCenter itself, so the keys can share the mouse's
        // path. They do not go through the mapBand test.
        setAutoTargetAt(world, mapCentre, scale);
    }
    if (IsKeyPressed(KEY_I) || PadInput::pressed(GAMEPAD_BUTTON_RIGHT_FACE_UP)) {
        selectIslandAt(world, mapCentre, scale);
    }
}

void MapIngameStateHandler::updateNamesToggle()
{
    widgets.setToggleButtonVisible(namesToggleId, zoomLevel == 3);
    showNames = widgets.getToggleButton(namesToggleId).isOn();
}

// The first frame of a drag only notes the anchor and hides the cursor; later frames pan, and the
// release shows the cursor again.
void MapIngameStateHandler::updatePanning(const World& world, Vector2 mouse)
{
    const bool down = IsMouseButtonDown(MOUSE_MIDDLE_BUTTON);
    if (down && dragging) {
        const float scale = zoomScale();
        // Anchor minus mouse makes the map follow the pointer: 3 pixels to the right at level 3
        // move the centre 75 units to the left.
        viewCenter.x += (dragAnchor.x - mouse.x) / scale;
        viewCenter.y += (dragAnchor.y - mouse.y) / scale;
        viewCenter = clampToWorld(world, viewCenter);
        // Moving the anchor along leaves only new travel for the next frame; otherwise the whole
        // drag would be added again each time.
        dragAnchor = mouse;
    } else if (down) {
        dragging = true;
        HideCursor();
        dragAnchor = mouse;
    } else if (IsMouseButtonUp(MOUSE_MIDDLE_BUTTON) && dragging) {
        dragging = false;
        ShowCursor();
    }
}

// Compares squared distances, which rank islands as true ones would without a square root. A click
// on open water still picks the nearest island, however far it is within farthestSelection; 0 is
// stored if none qualifies.
void MapIngameStateHandler::selectIslandAt(World& world, Vector2 mouse, float scale) const
{
    const Vector2 point = mapToWorld(mouse, scale);
    float best = farthestSelection;
    int chosen = 0;
    for (const auto& entry : world.getIslands()) {
        const Vector2 island = planePosition(entry.second.getPosition());
        const float dx = point.x - island.x;
        const float dy = point.y - island.y;
        const float distance = dx * dx + dy * dy;
        // Being strict, this keeps the first island met when two are equally near.
        if (distance < best) {
            chosen = entry.second.getId();
            best = distance;
        }
    }
    world.setSelectedIsland(chosen);
}

void MapIngameStateHandler::setAutoTargetAt(World& world, Vector2 mouse, float scale) const
{
    const int team = world.getPlayerTeam();
    CarrierUnit carrier = world.getCarrierGroup(team)->getCarrier();
    // A point outside the border is pulled to the nearest place just inside the world.
    carrier.setAutoTarget(clampToWorld(world, mapToWorld(mouse, scale)));
    world.setCarrier(team, carrier);
}

// Each axis is limited on its own: with bounds 0 and 1000, -5 becomes 0 and 1200 becomes 999.99.
Vector2 MapIngameStateHandler::clampToWorld(const World& world, Vector2 position) const
{
    // The upper edge itself belongs to no sector, so stay just inside it.
    const Vector2 min = world.getWorldMin();
    const Vector2 max = world.getWorldMax();
    return Vector2{std::min(std::max(position.x, min.x), max.x - edgeMargin),
                   std::min(std::max(position.y, min.y), max.y - edgeMargin)};
}

void MapIngameStateHandler::drawGrid(const World& world, float scale) const
{
    const Vector2 min = world.getWorldMin();
    const Vector2 max = world.getWorldMax();
    const Vector2 topLeft = worldToMap(min, scale);
    const float l = topLeft.x;
    const float t = topLeft.y;
    const float w = (max.x - min.x) * scale;
    const float h = (max.y - min.y) * scale;
    const int columns = world.getSectorColumns();
    const int rows = world.getSectorRows();

    for (int i = 0; i <= columns; ++i) {
        // Each line is placed from the left edge, so truncation does not add up: a width of 63 in
        // 4 columns from 0 gives 0, 15, 31, 47 and 63.
        const int x = static_cast<int>(l + i * w / columns);
        DrawLine(x, static_cast<int>(t), x, static_cast<int>(t + h), gridColor);
    }
    for (int j = 0; j <= rows; ++j) {
        const int y = static_cast<int>(t + j * h / rows);
        DrawLine(static_cast<int>(l), y, static_cast<int>(l + w), y, gridColor);
    }
    const int left = static_cast<int>(l);
    const int top = static_cast<int>(t);
    const int right = static_cast<int>(l + w);
    const int bottom = static_cast<int>(t + h);
    // Comes after the grid, so the border lies over its outermost lines.
    DrawLine(left, top, right, top, borderColor);
    DrawLine(left, top, left, bottom, borderColor);
    DrawLine(right, top, right, bottom, borderColor);
    DrawLine(left, bottom, right, bottom, borderColor);
}

void MapIngameStateHandler::drawIslands(const World& world, float scale)
{
    const Font font = game->getFont();
    const int selected = world.getSelectedIsland();
    for (const auto& entry : world.getIslands()) {
        const IslandDefinition& island = entry.second;
        Color color = otherIslandColor;
        switch (island.getTeam()) {
        case 0: color = team0IslandColor; break;
        case 1: color = team1IslandColor; break;
        case 2: color = team2IslandColor; break;
        default: break;
        }
        const Vector2 point = worldToMap(planePosition(island.getPosition()), scale);
        float radius = 1.0f;
        switch (island.getIslandKind()) {
        case 0: radius = 32.0f * scale; break;
        case 1: radius = 64.0f * scale; break;
        case 2: radius = 128.0f * scale; break;
        default: break;
        }
        // Keeps far views visible: at level 1 even the largest kind would have a radius of only
        // 128 / 260, about 0.49 pixels. At level 3 the three kinds reach 1.28, 2.56 and 5.12.
        radius = std::max(radius, 1.0f);
        const int x = static_cast<int>(point.x);
        const int y = static_cast<int>(point.y);
        // At level 1 all kinds share the minimum radius, so the single pixel is what still sets
        // kind 0 apart from the larger ones.
        if (zoomLevel == 1 && island.getIslandKind() == 0) {
            DrawPixel(x, y, color);
        } else {
            DrawCircle(x, y, radius, color);
        }
        if (zoomLevel == 3 && showNames) {
            const std::string name = island.getName();
            const float width = MeasureTextEx(font, name.c_str(), fontSize, 0.0f).x;
            const Color nameColor{color.r, color.g, color.b, nameAlpha};
            DrawTextEx(font, name.c_str(), Vector2{point.x - width / 2.0f, point.y + radius + 1.0f}, fontSize,
                       fontSpacing, nameColor);
        }
        if (island.getId() == selected) {
            focusMarker->setPosition(point);
            focusMarker->draw();
        }
    }
}

// Dereferences the groups of teams 1 and 2 alike, so the world must hold both.
void MapIngameStateHandler::drawCarriers(const World& world, float scale)
{
    // Both sides are always shown, whichever the player commands.
    team1CarrierIcon->setPosition(
        worldToMap(planePosition(world.getCarrierGroup(1)->getCarrier().getTransform().position), scale));
    team1CarrierIcon->draw();
    team2CarrierIcon->setPosition(
        worldToMap(planePosition(world.getCarrierGroup(2)->getCarrier().getTransform().position), scale));
    team2CarrierIcon->draw();
}

} // namespace vorel_game
