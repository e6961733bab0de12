/*
 * Checks the map view both by its state (centre, zoom, names switch, selected island, carrier
 * target) and by the pixels it paints. Each test first needs a world, either generated or laid out
 * by makeWorld, and then enters the map and acts on it with scripted drags and clicks. Expected
 * world positions follow from the widest zoom, where canvas point p stands for centre + (p - 32) *
 * 260. The mouse is parked off the canvas before a button's resting look is compared.
 */
#include <string>
#include <vector>

#include "ingame/IngameTestSupport.h"
#include "ingame/MapIngameStateHandler.h"
#include "scene/Scene3DModel.h"
#include "support/TestSupport.h"
#include "world/CarrierGroup.h"
#include "world/IslandDefinition.h"

using namespace vorel_game;

namespace orvane_test {
namespace {

// These must equal the painted colours exactly, since the checks compare pixels without tolerance.
const Color team1Color{93, 118, 203, 255};
const Color team2Color{211, 73, 78, 255};
const Color team0IslandColor{113, 170, 52, 255};
const Color captionColor{215, 231, 208, 255};
// The top left corner of the sector text, not its centre, unlike the button points used with
// showsLook.
const Vector2 sectorSpot{44.0f, 57.0f};
const float zoom1Scale = 1.0f / 260.0f;
// Clamped positions stop just short of 5120, the far side of a size 0 world, whose middle is 2560.
const float worldEdge = 5120.0f - 0.01f;

struct IslandPlan {
    int id;
    float x;
    // World z, not height: makeWorld puts it in the third coordinate and leaves the height at 0.
    float y;
    int kind;
    const char* name;
};

class MapViewTest : public IngameTest {
protected:
    MapIngameStateHandler& map() { return ingame->getMapView(); }

    void enterMap()
    {
        // The screen has to be entered before frame(), which skips its update while it has no
        // current view.
        ingame->onEnter();
        ingame->changeView(IngameStateMap);
        moveMouse(-10.0f, -10.0f);
        frame();
    }

    // A world of size 0 with only the given islands (all nobody's), the player on Team 1.
    void makeWorld(const std::vector<IslandPlan>& islands)
    {
        game->createWorld();
        world()->generateSectors(0);
        for (const IslandPlan& plan : islands) {
            IslandDefinition island;
            island.setId(plan.id);
            island.setIslandKind(plan.kind);
            island.setName(plan.name);
            Scene3DModel model;
            ModelTransform transform;
            transform.position = Vector3{plan.x, 0.0f, plan.y};
            transform.scale = Vector3{1.0f, 1.0f, 1.0f};
            model.setTransform(transform);
            island.setModel(model);
            world()->addIsland(static_cast<unsigned int>(plan.id), island);
        }
        // No plan in these tests uses id 99, so no island starts out selected and a focus marker
        // cannot disturb the pixel checks.
        world()->setSelectedIsland(99);
    }

    // The press gets a frame of its own at the canvas centre, so the following move is seen as a
    // drag with the button already down. The map follows the mouse, so its centre shifts the
    // opposite way.
    void dragMiddle(float dx, float dy)
    {
        moveMouse(32.0f, 32.0f);
        setButton(MOUSE_MIDDLE_BUTTON, true);
        frame();
        moveMouse(32.0f + dx, 32.0f + dy);
        frame();
        setButton(MOUSE_MIDDLE_BUTTON, false);
        frame();
    }

    // Unlike click(), there is no hover frame: the new position and the press arrive in the same
    // frame.
    void pressAt(int button, float x, float y)
    {
        moveMouse(x, y);
        setButton(button, true);
        frame();
        setButton(button, false);
        frame();
    }

    // Looks for the name centred under the island, one pixel below its circle. The expected colour
    // is the island's at alpha 68, blended over black, because that is what ends up on the canvas.
    bool showsName(const std::string& name, Vector2 island, float radius, Color color)
    {
        // The start is found from the width without letter spacing, while showsText draws with
        // spacing 1. A six-letter name is therefore 5 pixels wider than this and reaches further
        // to the right.
        const float width = MeasureTextEx(game->getFont(), name.c_str(), 5.0f, 0.0f).x;
        Image picture = drawCanvas();
        const bool shown = showsText(picture, *game, name, Vector2{island.x - width / 2.0f, island.y + radius + 1.0f},
                                     overBlack(Color{color.r, color.g, color.b, 68}));
        UnloadImage(picture);
        return shown;
    }
};

class MapFirstEntryTest : public MapViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(MapFirstEntryTest, CentresOnTheMiddleOfTheWorldAtTheWidestZoom)
{
    generateWorld(0, GetParam());
    enterMap();
    EXPECT_FLOAT_EQ(map().getViewCenter().x, 2560.0f);
    EXPECT_FLOAT_EQ(map().getViewCenter().y, 2560.0f);
    EXPECT_EQ(map().getZoomLevel(), 1);
    Image picture = drawCanvas();
    EXPECT_TRUE(showsText(picture, *game, "02/02", sectorSpot, GetParam() == 1 ? team1Color : team2Color));
    EXPECT_TRUE(showsLook(picture, *game, "zoom_1_active.png", Vector2{5.0f, 60.0f}));
    EXPECT_TRUE(showsLook(picture, *game, "zoom_2_normal.png", Vector2{14.0f, 60.0f}));
    // The names switch appears only at zoom 3, and the map opens at zoom 1.
    EXPECT_FALSE(showsLook(picture, *game, "switch_active.png", Vector2{60.0f, 5.0f})) << "Names is hidden";
    // The other side's carrier is shown too; the own one lies under the target marker, which
    // starts on the carrier's starting point.
    const int otherTeam = 3 - GetParam();
    const Vector3 other = world()->getCarrierGroup(otherTeam)->getCarrier().getTransform().position;
    const std::string icon = otherTeam == 1 ? "team1_carrier_icon.png" : "team2_carrier_icon.png";
    EXPECT_TRUE(showsImage(picture, *game, icon, map().worldToMap(Vector2{other.x, other.z}, zoom1Scale)));
    const Vector3 own = playerCarrier().getTransform().position;
    EXPECT_TRUE(showsImage(picture, *game, "nav_marker.png", map().worldToMap(Vector2{own.x, own.z}, zoom1Scale)));
    UnloadImage(picture);
}

INSTANTIATE_TEST_SUITE_P(BothTeams, MapFirstEntryTest, ::testing::Values(1, 2), teamName);

TEST_F(MapViewTest, PositionZoomAndNamesOutlastLeavingTheView)
{
    generateWorld();
    enterMap();
    // At zoom 1 this moves the centre by (+520, -260), away from the default, so a reset on
    // re-entry would show.
    dragMiddle(-2.0f, 1.0f);
    // Zoom 3 has to come before the next click, as the names switch can be clicked only there.
    click(23.0f, 60.0f);
    click(60.0f, 5.0f);
    ASSERT_FALSE(map().isShowNames());
    const Vector2 centre = map().getViewCenter();

    // Leaves for the carrier view; the click at (5, 5) there leads back to the map.
    click(13.0f, 5.0f);
    ASSERT_EQ(ingame->getCurrentView(), IngameStateCarrier);
    click(5.0f, 5.0f);
    moveMouse(-10.0f, -10.0f);
    frame();
    EXPECT_FLOAT_EQ(map().getViewCenter().x, centre.x);
    EXPECT_FLOAT_EQ(map().getViewCenter().y, centre.y);
    EXPECT_EQ(map().getZoomLevel(), 3);
    EXPECT_FALSE(map().isShowNames());
    Image picture = drawCanvas();
    EXPECT_TRUE(showsLook(picture, *game, "zoom_3_active.png", Vector2{23.0f, 60.0f}));
    EXPECT_TRUE(showsLook(picture, *game, "switch_normal.png", Vector2{60.0f, 5.0f}));
    UnloadImage(picture);
}

// The centre outlives new worlds, but one panned far out in a large world must not leave the map
// of a smaller next world looking at empty sea beyond its edge.
TEST_F(MapViewTest, ACentreBeyondANewSmallerWorldComesBackToItsEdge)
{
    generateWorld(2);
    enterMap();
    // The drag is worth 40 * 260 = 10400 world units each way. The assertion below makes sure that
    // the centre really lies beyond the smaller world, or the rest would prove nothing.
    dragMiddle(-40.0f, -40.0f);
    ASSERT_GT(map().getViewCenter().x, 13000.0f);
    ingame->onExit();

    // The same screen object is kept, so it still holds the old centre when it meets the new
    // world.
    generateWorld(0);
    enterMap();
    EXPECT_FLOAT_EQ(map().getViewCenter().x, worldEdge);
    EXPECT_FLOAT_EQ(map().getViewCenter().y, worldEdge);
    Image picture = drawCanvas();
    EXPECT_TRUE(showsText(picture, *game, "04/04", sectorSpot, team1Color));
    UnloadImage(picture);
}

// The drag dx, dy is in canvas pixels; x, y is the map centre expected afterwards, in world units.
struct PanCase {
    const char* name;
    float dx;
    float dy;
    float x;
    float y;
};

class MapPanTest : public MapViewTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(MapPanTest, TheCentreFollowsTheDragAndStopsAtEachEdge)
{
    generateWorld();
    enterMap();
    // Dragging by -5 gives 2560 + 5 * 260 = 3860. Dragging by -20 would give 7760 and stops at the
    // edge, while 3 down gives 2560 - 780 = 1780. Dragging by 30 would give -5240 and stops at 0.
    dragMiddle(GetParam().dx, GetParam().dy);
    EXPECT_NEAR(map().getViewCenter().x, GetParam().x, 1e-2f);
    EXPECT_NEAR(map().getViewCenter().y, GetParam().y, 1e-2f);
    // The cursor must be visible once the drag is over.
    EXPECT_FALSE(IsCursorHidden());
}

// At zoom 1 a canvas pixel is 260 world units; the map moves with the mouse.
INSTANTIATE_TEST_SUITE_P(Cases, MapPanTest,
                         ::testing::Values(PanCase{"LeftWithinTheWorld", -5.0f, 0.0f, 3860.0f, 2560.0f},
                                           PanCase{"FarLeftStopsAtTheEastEdge", -20.0f, 3.0f, worldEdge, 1780.0f},
                                           PanCase{"FarUpRightStopsInTheCorner", 30.0f, -30.0f, 0.0f, worldEdge}),
                         CaseName());

// The click is a canvas point; selected is the id expected afterwards, which is 7 when the click
// is to be ignored.
struct SelectCase {
    const char* name;
    Vector2 click;
    int selected;
};

class MapSelectTest : public MapViewTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(MapSelectTest, TheLeftButtonSelectsTheNearestIsland)
{
    // Islands 3 and 5 lie at equal distances from the map centre (2560, 2560).
    makeWorld({{1, 4000.0f, 4000.0f, 1, "Far"},
               {5, 2000.0f, 2560.0f, 1, "West"},
               {3, 3120.0f, 2560.0f, 1, "East"},
               {7, 4500.0f, 500.0f, 0, "Corner"}});
    // Island 7 is selected beforehand so that an ignored click can be told from one that selects.
    // For instance (45, 55) stands for world (5940, 8540), where island 1 would be the nearest,
    // yet 7 must remain.
    world()->setSelectedIsland(7);
    enterMap();
    pressAt(MOUSE_LEFT_BUTTON, GetParam().click.x, GetParam().click.y);
    EXPECT_EQ(world()->getSelectedIsland(), GetParam().selected);
    moveMouse(-10.0f, -10.0f);
    frame();

    // makeWorld stores each island under its own id, so the selected id also serves as the key.
    const IslandDefinition island = world()->getIsland(static_cast<unsigned int>(GetParam().selected));
    const Vector2 point = map().worldToMap(Vector2{island.getPosition().x, island.getPosition().z}, zoom1Scale);
    Image picture = drawCanvas();
    EXPECT_TRUE(showsImage(picture, *game, "focus_marker.png", point));
    UnloadImage(picture);
}

INSTANTIATE_TEST_SUITE_P(Cases, MapSelectTest,
                         ::testing::Values(SelectCase{"ATieGoesToTheLowerId", {32.0f, 32.0f}, 3},
                                           SelectCase{"FarFromEveryIsland", {60.0f, 50.0f}, 1},
                                           SelectCase{"OnTheBandsLowerEdge", {10.0f, 54.0f}, 5},
                                           SelectCase{"AboveTheBand", {45.0f, 9.0f}, 7},
                                           SelectCase{"BelowTheBand", {45.0f, 55.0f}, 7}),
                         CaseName());

TEST_F(MapViewTest, TheRightButtonDragsTheTargetAndStaysInsideTheWorld)
{
    generateWorld();
    enterMap();
    struct Step {
        Vector2 mouse;
        Vector2 target;
    };
    // The second step gives x 2560 + 8 * 260 = 4640 and y 2560 - 12 * 260 = -560, held at 0. The
    // third gives x -3160, held at 0, and y 7240, held at the far edge.
    const Step steps[] = {
        {{32.0f, 32.0f}, {2560.0f, 2560.0f}},
        {{40.0f, 20.0f}, {4640.0f, 0.0f}},
        {{10.0f, 50.0f}, {0.0f, worldEdge}},
    };
    // The press happens where the mouse is, as a player's does.
    moveMouse(steps[0].mouse.x, steps[0].mouse.y);
    setButton(MOUSE_RIGHT_BUTTON, true);
    // The button stays down through all the steps, so the later targets come from dragging, not
    // from new presses.
    for (const Step& step : steps) {
        moveMouse(step.mouse.x, step.mouse.y);
        frame();
        EXPECT_NEAR(playerCarrier().getAutoTarget().x, step.target.x, 1e-2f);
        EXPECT_NEAR(playerCarrier().getAutoTarget().y, step.target.y, 1e-2f);
        frame();
        Image picture = drawCanvas();
        EXPECT_TRUE(showsImage(picture, *game, "nav_marker.png", map().worldToMap(step.target, zoom1Scale)));
        UnloadImage(picture);
    }
    setButton(MOUSE_RIGHT_BUTTON, false);
    moveMouse(32.0f, 9.0f);
    setButton(MOUSE_RIGHT_BUTTON, true);
    frame();
    setButton(MOUSE_RIGHT_BUTTON, false);
    frame();
    // Canvas y 9 would stand for 2560 - 23 * 260 = -3420 and put the target at 0, so finding it
    // still at the far edge shows that the point was ignored.
    EXPECT_NEAR(playerCarrier().getAutoTarget().y, worldEdge, 1e-2f) << "no target from outside the band";
}

TEST_F(MapViewTest, AtTheWidestZoomSmallIslandsArePixelsAndCirclesAtLeastOnePixelWide)
{
    // Both lie 1080 units from the centre, 1080 / 260 = 4.15 pixels: the small one at (36.15, 32),
    // the medium one at (32, 36.15).
    makeWorld({{0, 3640.0f, 2560.0f, 0, "Small"}, {1, 2560.0f, 3640.0f, 1, "Medium"}});
    enterMap();
    Image picture = drawCanvas();
    // The small island covers the one pixel at its truncated map point; the medium one, a circle of
    // radius 1 about a pixel corner, the four pixels around it.
    EXPECT_TRUE(sameColor(pixelAt(picture, 36, 32), team0IslandColor));
    // One pixel for the small island plus four for the medium one. The area spans columns and rows
    // 26 to 41, which hold both.
    EXPECT_EQ(countColor(picture, team0IslandColor, Rectangle{26.0f, 26.0f, 16.0f, 16.0f}), 5);
    for (const Vector2 p :
         {Vector2{31.0f, 35.0f}, Vector2{32.0f, 35.0f}, Vector2{31.0f, 36.0f}, Vector2{32.0f, 36.0f}}) {
        EXPECT_TRUE(sameColor(pixelAt(picture, static_cast<int>(p.x), static_cast<int>(p.y)), team0IslandColor));
    }
    UnloadImage(picture);
}

TEST_F(MapViewTest, NamesShowOnlyAtTheClosestZoomWithTheSwitchOn)
{
    // The island sits on the map's centre, so it stays at canvas (32, 32) whichever zoom is
    // chosen.
    makeWorld({{0, 2560.0f, 2560.0f, 1, "Hastel"}});
    enterMap();
    const Vector2 centre{32.0f, 32.0f};
    // This is 2.56 pixels at zoom 3, so the name is expected at y 32 + 2.56 + 1 = 35.56.
    const float radius = 64.0f * 0.04f;
    EXPECT_FALSE(showsName("Hastel", centre, 1.0f, team0IslandColor)) << "zoom 1";

    click(23.0f, 60.0f);
    EXPECT_TRUE(showsName("Hastel", centre, radius, team0IslandColor));
    click(60.0f, 5.0f);
    EXPECT_FALSE(showsName("Hastel", centre, radius, team0IslandColor)) << "switched off";
    // Zoom 2 hides the switch, so the next click falls on its place without turning the names back
    // on.
    click(14.0f, 60.0f);
    click(60.0f, 5.0f);
    EXPECT_FALSE(map().isShowNames()) << "a hidden switch cannot be clicked";
    click(23.0f, 60.0f);
    EXPECT_FALSE(showsName("Hastel", centre, radius, team0IslandColor)) << "back at zoom 3, still off";
    click(60.0f, 5.0f);
    EXPECT_TRUE(showsName("Hastel", centre, radius, team0IslandColor));
}

TEST_F(MapViewTest, AutoNavShowsAndStoresTheCarriersFlag)
{
    generateWorld();
    enterMap();
    click(36.0f, 60.0f);
    EXPECT_TRUE(playerCarrier().isAutoMode());

    // Clears the flag behind the view's back. playerCarrier() returns a copy, so the change must
    // be stored again to take effect.
    CarrierUnit carrier = playerCarrier();
    carrier.setAutoMode(false);
    setPlayerCarrier(carrier);
    moveMouse(-10.0f, -10.0f);
    frame();
    Image picture = drawCanvas();
    EXPECT_TRUE(showsLook(picture, *game, "auto_mode_normal.png", Vector2{36.0f, 60.0f}));
    UnloadImage(picture);
    click(36.0f, 60.0f);
    // A button that remembered its own state from the first click would now switch the mode off;
    // on is right only if it follows the carrier's flag.
    EXPECT_TRUE(playerCarrier().isAutoMode());
}

TEST_F(MapViewTest, WithLabelsOffNoButtonShowsACaption)
{
    game->setShowLabels(false);
    generateWorld();
    enterMap();
    // At zoom 3 the names switch is on screen as well, so all five buttons can be hovered below.
    click(23.0f, 60.0f);
    moveMouse(-10.0f, -10.0f);
    frame();
    Image away = drawCanvas();
    // The caption colour may also occur elsewhere in the picture, so hovering is compared with
    // this count and not with zero.
    const int paleAway = countColor(away, captionColor);
    UnloadImage(away);
    for (const Vector2 button : {Vector2{60.0f, 5.0f}, Vector2{5.0f, 60.0f}, Vector2{14.0f, 60.0f},
                                 Vector2{23.0f, 60.0f}, Vector2{36.0f, 60.0f}}) {
        moveMouse(button.x, button.y);
        frame();
        Image picture = drawCanvas();
        EXPECT_EQ(countColor(picture, captionColor), paleAway) << button.x << "," << button.y;
        UnloadImage(picture);
    }
}

} // namespace
} // namespace orvane_test
