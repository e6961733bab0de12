#pragma once

#include <array>
#include <memory>

#include "raylib.h"
#include "ui/UiHandler.h"
#include "ui/UiImage.h"
#include "ui/UiPushButtonGroup.h"
#include "ui/UiToggleButton.h"

namespace vorel_game {

class Game;
class World;

// The tactical map: the archipelago from above with both carriers, three zoom levels, panning
// with the middle button, island selection (left), the own carrier's navigation target (right),
// island names at the closest zoom and the "Auto Nav" switch.
class MapIngameStateHandler {
public:
    explicit MapIngameStateHandler(std::shared_ptr<Game> game);
    virtual ~MapIngameStateHandler();

    void onEnter();
    void onExit();
    void update();
    void draw();

    Vector2 getViewCenter() const;
    int getZoomLevel() const;
    bool isShowNames() const;
    const UiPushButtonGroup& getZoomButtons() const;

    // Plane position to canvas point and back, at the given map scale (canvas pixels per world unit).
    Vector2 worldToMap(Vector2 position, float scale) const;
    Vector2 mapToWorld(Vector2 point, float scale) const;

private:
    float zoomScale() const;
    void useKeysAndPads(World& world, float scale);
    void updateNamesToggle();
    void updatePanning(const World& world, Vector2 mouse);
    void selectIslandAt(World& world, Vector2 mouse, float scale) const;
    void setAutoTargetAt(World& world, Vector2 mouse, float scale) const;
    void drawGrid(const World& world, float scale) const;
    void drawIslands(const World& world, float scale);
    void drawCarriers(const World& world, float scale);
    Vector2 clampToWorld(const World& world, Vector2 position) const;

    std::shared_ptr<Game> game;
    Color backgroundColor;
    Color team1TextColor;
    Color team2TextColor;
    Color targetLineColor;
    int zoomLevel;
    UiHandler widgets;
    bool showNames;
    int namesToggleId;
    UiPushButtonGroup zoomButtons;
    std::array<int, 3> zoomButtonIds;
    std::array<float, 3> zoomScales;
    Color gridColor;
    Color borderColor;
    Color team0IslandColor;
    Color team1IslandColor;
    Color team2IslandColor;
    Vector2 viewCenter;
    bool viewCenterSet;
    bool dragging;
    Vector2 dragAnchor;
    // Built on entry, released on exit.
    std::unique_ptr<UiImage> team1CarrierIcon;
    std::unique_ptr<UiImage> team2CarrierIcon;
    std::unique_ptr<UiImage> focusMarker;
    std::unique_ptr<UiImage> targetMarker;
    std::unique_ptr<UiToggleButton> autoNavToggle;
};

} // namespace vorel_game
