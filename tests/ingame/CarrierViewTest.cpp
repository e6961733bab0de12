/*
 * Drives the carrier view by keys, mouse and wheel and checks its cameras, texts, sounds and
 * scene, and how the carrier meets the edge of the world. enterGame has to come first, since it
 * builds the world and enters the view; after that, input is set and takes effect as frames are
 * stepped. Tests that need a certain place or heading take the carrier, change its transform and
 * hand it back with setPlayerCarrier. Results are read from the view's getters, from the carrier
 * or from the drawn canvas.
 */
#include <cmath>
#include <string>
#include <vector>

#include "core/GameAudio.h"
#include "ingame/CarrierIngameStateHandler.h"
#include "ingame/CarrierSubView.h"
#include "ingame/IngameTestSupport.h"
#include "ui/UiCompassBar.h"
#include "world/CarrierGroup.h"
#include "world/Weapon.h"

using namespace vorel_game;

namespace orvane_test {
namespace {

// Both the integrity and the sector text are matched in this colour.
const Color textColor{205, 127, 50, 255};

class CarrierViewTest : public IngameTest {
protected:
    // World size 0 is the 5120-unit world that the sector, corner and edge tests count on. The
    // frame at the end lets the view update before a test reads it.
    void enterGame(int team = 1)
    {
        generateWorld(0, team);
        ingame->onEnter();
        frame();
    }

    CarrierIngameStateHandler& carrierView() { return ingame->getCarrierView(); }

    // A middle-button drag from the canvas centre: one frame to take hold, one for the travel.
    void drag(float dx, float dy)
    {
        moveMouse(32.0f, 32.0f);
        setButton(MOUSE_MIDDLE_BUTTON, true);
        frame();
        moveMouse(32.0f + dx, 32.0f + dy);
        frame();
        setButton(MOUSE_MIDDLE_BUTTON, false);
        frame();
    }

    // Draws the canvas as it stands, so step a frame first if the text depends on a change just
    // made.
    void expectText(const std::string& text, Vector2 position)
    {
        Image picture = drawCanvas();
        EXPECT_TRUE(showsText(picture, *game, text, position, textColor)) << text;
        UnloadImage(picture);
    }
};

// The parameter is the team number handed to enterGame.
class CarrierFirstEntryTest : public CarrierViewTest, public ::testing::WithParamInterface<int> {};

TEST_P(CarrierFirstEntryTest, TheOrbitCameraLooksAtTheCarrierFromItsPlusZSide)
{
    enterGame(GetParam());
    EXPECT_EQ(carrierView().getCurrentSubView(), CarrierSubViewView);
    EXPECT_FLOAT_EQ(carrierView().getOrbitAngles().x, -30.0f);
    EXPECT_FLOAT_EQ(carrierView().getOrbitAngles().y, 0.0f);
    EXPECT_FLOAT_EQ(carrierView().getOrbitZoom(), 0.3f);

    // 2.25 units away, 30 degrees above the horizontal, whatever the carrier's heading.
    const Vector3 carrier = playerCarrier().getTransform().position;
    const Camera3D camera = carrierView().getScene().getCamera();
    EXPECT_NEAR(camera.position.x, carrier.x, 1e-3f);
    // At 2.25 units and 30 degrees, the height is 2.25 * sin 30 = 1.125 and the z offset 2.25 *
    // cos 30, about 1.95.
    EXPECT_NEAR(camera.position.y, carrier.y + 1.125f, 1e-3f);
    EXPECT_NEAR(camera.position.z, carrier.z + 2.25f * std::cos(30.0f * DEG2RAD), 1e-3f);
    EXPECT_NEAR(camera.target.x, carrier.x, 1e-3f);
    EXPECT_NEAR(camera.target.z, carrier.z, 1e-3f);
    EXPECT_FLOAT_EQ(camera.fovy, 45.0f);
}

INSTANTIATE_TEST_SUITE_P(BothTeams, CarrierFirstEntryTest, ::testing::Values(1, 2), teamName);

// One unit of travel turns the orbit by one degree, and both angles fall as the mouse moves right
// or down. From -30 and 0, a drag of (10, 10) gives -40 and -10, which wraps to 350.
struct DragCase {
    const char* name;
    float dx;
    float dy;
    float elevation;
    float azimuth;
};

class OrbitDragTest : public CarrierViewTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(OrbitDragTest, DraggingTurnsTheOrbitWithinItsLimits)
{
    const DragCase& c = GetParam();
    enterGame();
    moveMouse(32.0f, 32.0f);
    setButton(MOUSE_MIDDLE_BUTTON, true);
    frame();
    // The first frame of a drag only takes hold.
    EXPECT_TRUE(IsCursorHidden());
    EXPECT_FLOAT_EQ(carrierView().getOrbitAngles().x, -30.0f);
    EXPECT_FLOAT_EQ(carrierView().getOrbitAngles().y, 0.0f);

    // The elevation is clamped and the azimuth wraps: 40 down would give -70 and stops at -60, 20
    // up would give -10 and stops at -15, while 400 left gives 400, which becomes 40.
    moveMouse(32.0f + c.dx, 32.0f + c.dy);
    frame();
    EXPECT_FLOAT_EQ(carrierView().getOrbitAngles().x, c.elevation);
    EXPECT_FLOAT_EQ(carrierView().getOrbitAngles().y, c.azimuth);

    // The compass shows the camera's azimuth, not the carrier's heading.
    Image picture = drawCanvas();
    // A bar painted on its own at the expected azimuth is the reference, and its opaque pixels
    // must appear in the canvas.
    Image compass = paintAlone([&] {
        UiCompassBar bar(game->imagePath("compass_bar.png"), Vector2{53.0f, 5.0f});
        bar.setHeading(c.azimuth);
        bar.draw();
    });
    EXPECT_TRUE(showsOpaquePixels(picture, compass));
    UnloadImage(compass);
    UnloadImage(picture);

    setButton(MOUSE_MIDDLE_BUTTON, false);
    frame();
    EXPECT_FALSE(IsCursorHidden());
}

INSTANTIATE_TEST_SUITE_P(Cases, OrbitDragTest,
                         ::testing::Values(DragCase{"DownStopsAtMinus60", 0.0f, 40.0f, -60.0f, 0.0f},
                                           DragCase{"UpStopsAtMinus15", 0.0f, -20.0f, -15.0f, 0.0f},
                                           DragCase{"RightWrapsBelowZero", 90.0f, 0.0f, -30.0f, 270.0f},
                                           DragCase{"FarLeftWrapsPast360", -400.0f, 0.0f, -30.0f, 40.0f},
                                           DragCase{"DiagonalTurnsBoth", 10.0f, 10.0f, -40.0f, 350.0f}),
                         CaseName());

// A frame with movement is one step, whatever the number of notches: 0.05 of zoom or one degree of
// field of view. The sign sets the direction, and the sub-views differ: a positive move takes the
// orbit out but zooms the turret in.
struct WheelCase {
    const char* name;
    CarrierSubView subView;
    int move;
    int frames; // frames with that wheel movement
    float expected;
};

class WheelTest : public CarrierViewTest, public ::testing::WithParamInterface<WheelCase> {};

TEST_P(WheelTest, EachFrameWithWheelMovementTakesOneStepWithinBounds)
{
    const WheelCase& c = GetParam();
    enterGame();
    carrierView().changeSubView(c.subView);
    // The movement is given anew for each frame. From 0.3 to 3.0 takes 54 steps, so 60 frames run
    // into the limit; from 45 to 15 degrees takes 30, and 40 frames do the same.
    for (int i = 0; i < c.frames; ++i) {
        scrollWheel(c.move);
        frame();
    }
    // Two frames without movement show that the value stays where the last step left it.
    frames(2);
    const float value = c.subView == CarrierSubViewView ? carrierView().getOrbitZoom() : carrierView().getTurretFovy();
    EXPECT_NEAR(value, c.expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WheelTest,
    ::testing::Values(WheelCase{"ViewOneNotchOut", CarrierSubViewView, 1, 1, 0.35f},
                      WheelCase{"ViewFiveNotchesInOneFrameTakeOneStep", CarrierSubViewView, 5, 1, 0.35f},
                      WheelCase{"ViewOutStopsAt3", CarrierSubViewView, 1, 60, 3.0f},
                      WheelCase{"ViewInStopsAtAQuarter", CarrierSubViewView, -1, 5, 0.25f},
                      WheelCase{"TurretFourNotchesInOneFrameTakeOneStep", CarrierSubViewTurret, 4, 1, 44.0f},
                      WheelCase{"TurretInStopsAt15Degrees", CarrierSubViewTurret, 1, 40, 15.0f},
                      WheelCase{"TurretOutStopsAt45Degrees", CarrierSubViewTurret, -1, 3, 45.0f}),
    CaseName());

TEST_F(CarrierViewTest, TheTurretLooksFromTheMountAndTurnsLessWhenZoomedIn)
{
    enterGame();
    carrierView().changeSubView(CarrierSubViewTurret);
    frame();
    const Vector3 carrier = playerCarrier().getTransform().position;
    Camera3D camera = carrierView().getScene().getCamera();
    // The turret camera sits 0.5 above the carrier's position and looks at a point one unit
    // towards -z.
    EXPECT_NEAR(camera.position.y, carrier.y + 0.5f, 1e-4f);
    EXPECT_NEAR(camera.target.z, carrier.z - 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera.fovy, 45.0f);

    // The request reaches the carrier, which applies it in the next frame's world update.
    drag(10.0f, 0.0f);
    EXPECT_NEAR(playerCarrier().getCameraAngles().y, 350.0f, 1e-3f);

    // Thirty one-degree steps take the field of view from 45 to 15.
    for (int i = 0; i < 30; ++i) {
        scrollWheel(1);
        frame();
    }
    frame();
    ASSERT_FLOAT_EQ(carrierView().getTurretFovy(), 15.0f);
    // Turning scales with the field of view. At 45 degrees the drag above turned one degree per
    // unit; 15 / 45 is a third, so 9 units turn 3 degrees (350 to 347) and 6 units down tilt 2.
    drag(9.0f, 6.0f);
    EXPECT_NEAR(playerCarrier().getCameraAngles().y, 347.0f, 1e-3f);
    EXPECT_NEAR(playerCarrier().getCameraAngles().x, -2.0f, 1e-3f);
    camera = carrierView().getScene().getCamera();
    EXPECT_FLOAT_EQ(camera.fovy, 15.0f);
}

// The Game's audio update never runs here, so a loop keeps the volume it was last asked for.
TEST_F(CarrierViewTest, TheEngineFollowsTheSpeedAndTheRudderAndTurretAreHeardWhileTheyMove)
{
    enterGame();
    EXPECT_EQ(GameAudio::heldVolume(SoundLoop::engine), 0.0f) << "silent at rest";
    EXPECT_GT(GameAudio::heldVolume(SoundLoop::sea), 0.0f);
    // Samples after 20, 40 and 60 frames with the key held. Full speed takes about 150 frames, so
    // the carrier is still gaining speed and the volume has to rise each time.
    std::vector<float> volumes;
    setKey(KEY_W, true);
    for (int step = 0; step < 3; ++step) {
        frames(20);
        volumes.push_back(GameAudio::heldVolume(SoundLoop::engine));
    }
    setKey(KEY_W, false);
    EXPECT_GT(volumes[0], 0.0f);
    EXPECT_LT(volumes[0], volumes[1]);
    EXPECT_LT(volumes[1], volumes[2]);

    EXPECT_EQ(GameAudio::heldVolume(SoundLoop::rudder), 0.0f);
    setKey(KEY_A, true);
    frames(2);
    setKey(KEY_A, false);
    EXPECT_GT(GameAudio::heldVolume(SoundLoop::rudder), 0.0f);

    carrierView().changeSubView(CarrierSubViewTurret);
    frame();
    // Being in the turret is not enough: the traverse is silent until a drag turns it, and still
    // heard after the drag's last frame.
    EXPECT_EQ(GameAudio::heldVolume(SoundLoop::traverse), 0.0f);
    drag(10.0f, 0.0f);
    EXPECT_GT(GameAudio::heldVolume(SoundLoop::traverse), 0.0f);
}

TEST_F(CarrierViewTest, TheMiddleButtonHoldsTheSubViewButtonsBack)
{
    enterGame();
    // The middle button is down before the click, so the click on the turret's button is ignored;
    // the same click after the release switches the sub-view.
    setButton(MOUSE_MIDDLE_BUTTON, true);
    click(14.0f, 60.0f);
    EXPECT_EQ(carrierView().getCurrentSubView(), CarrierSubViewView);
    setButton(MOUSE_MIDDLE_BUTTON, false);
    frame();
    click(14.0f, 60.0f);
    EXPECT_EQ(carrierView().getCurrentSubView(), CarrierSubViewTurret);
}

TEST_F(CarrierViewTest, LeavingInTheHangarAndReturningRebuildsTheHangar)
{
    enterGame();
    click(23.0f, 60.0f);
    ASSERT_EQ(carrierView().getCurrentSubView(), CarrierSubViewHangar);
    CarrierGroup* group = world()->getCarrierGroup(1);
    // The drone is a copy, so the new weapon counts only once setAirDrone writes it back. The
    // hangar on screen was built before this change.
    AirDroneUnit drone = group->getAirDrones()[0];
    drone.setWeaponSlot1(WeaponDecoys);
    group->setAirDrone(drone.getId(), drone);

    // Leaving for the map and coming back must keep the hangar as the sub-view yet build it again,
    // or the old weapon would still be shown.
    ingame->changeView(IngameStateMap);
    frame();
    ingame->changeView(IngameStateCarrier);
    // Off the buttons, so that the plain look is drawn and not the hovered one.
    moveMouse(-10.0f, -10.0f);
    frame();
    EXPECT_EQ(carrierView().getCurrentSubView(), CarrierSubViewHangar);
    Image picture = drawCanvas();
    EXPECT_TRUE(showsLook(picture, *game, "decoy_normal.png", Vector2{21.0f, 21.0f}));
    EXPECT_TRUE(showsLook(picture, *game, "view_hangar_active.png", Vector2{23.0f, 60.0f}));
    UnloadImage(picture);
}

TEST_F(CarrierViewTest, TheIntegrityTextIsMadeWhenTheScreenIsBuilt)
{
    enterGame();
    CarrierUnit carrier = playerCarrier();
    // Full integrity is 1000, so 500 is 50%. The open sub-view goes on showing 100% through three
    // frames, and the turret screen, built after the change, shows the new figure.
    carrier.setIntegrity(500.0f);
    setPlayerCarrier(carrier);
    frames(3);
    expectText("100%", Vector2{1.0f, 10.0f});

    carrierView().changeSubView(CarrierSubViewTurret);
    frame();
    expectText("50%", Vector2{48.0f, 57.0f});
}

TEST_F(CarrierViewTest, ANewWorldReplacesEveryModelOfTheSceneBeforeItIsDrawn)
{
    enterGame();
    // Kept as a plain position, since the island itself goes with the first world.
    const Vector3 oldIsland = world()->getIsland(3).getPosition();
    ingame->onExit();

    // A second game: the first world and its island models are released by the generation.
    generateWorld();
    const Vector3 newIsland = world()->getIsland(3).getPosition();
    // With island 3 in the same place in both worlds, the comparison of positions would prove
    // nothing.
    ASSERT_FALSE(oldIsland.x == newIsland.x && oldIsland.z == newIsland.z) << "the two worlds should differ";
    ingame->onEnter();
    // Read before another frame is stepped: onEnter alone has to have put the new models into the
    // scene. Model 3 of the scene is matched with island 3.
    const ModelTransform shown = carrierView().getScene().getModelTransform(3);
    const Vector3 newModel = world()->getIsland(3).getModel().getTransform().position;
    EXPECT_FLOAT_EQ(shown.position.x, newModel.x);
    EXPECT_FLOAT_EQ(shown.position.z, newModel.z);
    frame();
    const Vector3 carrier = playerCarrier().getTransform().position;
    EXPECT_NEAR(carrierView().getScene().getCamera().target.x, carrier.x, 1e-3f);
    EXPECT_NEAR(carrierView().getScene().getCamera().target.z, carrier.z, 1e-3f);
    // No pixel is compared; the draw is here to run with the models the scene now holds.
    Image picture = drawCanvas();
    UnloadImage(picture);
}

// A sector is 1024 units wide, and the text gives the whole parts of x / 1024 and z / 1024. A z of
// 1024 is already row 1, while 5119 / 1024 is 4.999 and so still column 4.
struct PositionCase {
    const char* name;
    float x;
    float z;
    const char* text;
};

class PositionTextTest : public CarrierViewTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(PositionTextTest, ShowsTheSectorColumnAndRowOfTheCarrier)
{
    enterGame();
    CarrierUnit carrier = playerCarrier();
    ModelTransform transform = carrier.getTransform();
    transform.position = Vector3{GetParam().x, 0.0f, GetParam().z};
    carrier.setTransform(transform);
    setPlayerCarrier(carrier);
    // The text follows the new position on the next frame. Even if the carrier is moved in to
    // 5096, 24 units from the edge, the last case stays in column 4.
    frame();
    expectText(GetParam().text, Vector2{44.0f, 57.0f});
}

INSTANTIATE_TEST_SUITE_P(Cases, PositionTextTest,
                         ::testing::Values(PositionCase{"OnARowBoundary", 1500.0f, 1024.0f, "01/01"},
                                           PositionCase{"InTheFirstSector", 1000.0f, 0.0f, "00/00"},
                                           PositionCase{"JustInsideTheLastColumn", 5119.0f, 3072.5f, "04/03"}),
                         CaseName());

TEST_F(CarrierViewTest, TheOrbitCameraStaysOverTheSeaAtEveryCorner)
{
    enterGame();
    // The farthest the orbit camera goes: widest zoom, lowest elevation.
    for (int i = 0; i < 60; ++i) {
        scrollWheel(1);
        frame();
    }
    drag(0.0f, -20.0f);
    ASSERT_FLOAT_EQ(carrierView().getOrbitZoom(), 3.0f);
    ASSERT_FLOAT_EQ(carrierView().getOrbitAngles().x, -15.0f);
    // Each corner is x and z, with z kept in the vector's y.
    const Vector2 corners[] = {{0.0f, 0.0f}, {5120.0f, 0.0f}, {0.0f, 5120.0f}, {5120.0f, 5120.0f}};
    for (const Vector2& corner : corners) {
        CarrierUnit carrier = playerCarrier();
        ModelTransform transform = carrier.getTransform();
        transform.position = Vector3{corner.x, 0.0f, corner.y};
        carrier.setTransform(transform);
        setPlayerCarrier(carrier);
        for (int turn = 0; turn < 12; ++turn) {
            // Thirty units to the left add 30 degrees of azimuth, so twelve turns go once round at
            // each corner.
            drag(-30.0f, 0.0f);
            frame();
            const Vector3 camera = carrierView().getScene().getCamera().position;
            // The bounds are strict: a camera exactly on the edge of the world fails too.
            EXPECT_TRUE(camera.x > 0.0f && camera.x < 5120.0f && camera.z > 0.0f && camera.z < 5120.0f)
                << "corner (" << corner.x << ", " << corner.y << "), azimuth " << carrierView().getOrbitAngles().y
                << ": camera at (" << camera.x << ", " << camera.z << ")";
        }
    }
}

// World size 0 is 5120 units on a side; a carrier keeps 24 units inside its edges.
const float nearEdge = 24.0f;
const float farEdge = 5120.0f - 24.0f;

// A heading h moves the carrier along (-sin h, -cos h) in x and z. At 0.5 units a frame and 30
// degrees, the part along the north edge is -0.5 * sin 30 = -0.25, which is the slide; the part
// into the edge is lost. Going astern turns both signs round.
struct EdgeCase {
    const char* name;
    int team;
    int key;        // held from rest: W ahead, S astern
    float heading;  // degrees, 0 towards -z, 90 towards -x
    Vector2 start;  // x, z
    Vector2 pinned; // the limit each axis ends on; NAN for an axis that keeps moving
    Vector2 slide;  // x, z travel per frame at full speed once against the edge
    const char* text;
};

class EdgeTest : public CarrierViewTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTest, AtFullSpeedTheCarrierStopsAtTheEdgeAndSlidesAlongIt)
{
    const EdgeCase& c = GetParam();
    enterGame(c.team);
    CarrierUnit carrier = playerCarrier();
    ModelTransform transform = carrier.getTransform();
    // The starts lie 60 units from a limit, 84 - 24 or 5096 - 5036, so the carrier is still
    // gathering speed when it sets off but has reached the edge well before the loop ends.
    transform.position = Vector3{c.start.x, 0.0f, c.start.y};
    // A quaternion for a turn about the y axis takes the sine and cosine of half the angle.
    const float half = c.heading * 0.5f * DEG2RAD;
    transform.rotation = Quaternion{0.0f, std::sin(half), 0.0f, std::cos(half)};
    carrier.setTransform(transform);
    setPlayerCarrier(carrier);

    setKey(c.key, true);
    // Full speed from the 151st frame, against the edge well before the 400th.
    Vector3 last{};
    for (int i = 0; i < 500; ++i) {
        // Taken before the frame, so after the loop p - last is the travel of the final frame
        // alone.
        last = playerCarrier().getTransform().position;
        frame();
        const Vector3 p = playerCarrier().getTransform().position;
        ASSERT_TRUE(p.x >= nearEdge && p.x <= farEdge && p.z >= nearEdge && p.z <= farEdge)
            << "frame " << i << ": (" << p.x << ", " << p.z << ")";
    }
    setKey(c.key, false);
    const Vector3 p = playerCarrier().getTransform().position;
    // NAN compares equal to nothing, itself included, so a free axis has to be skipped. A pinned
    // value need not be an edge: head-on at 90 degrees has no part along z, which stays at its
    // start of 2560.
    if (!std::isnan(c.pinned.x)) {
        EXPECT_FLOAT_EQ(p.x, c.pinned.x);
    }
    if (!std::isnan(c.pinned.y)) {
        EXPECT_FLOAT_EQ(p.z, c.pinned.y);
    }
    EXPECT_NEAR(p.x - last.x, c.slide.x, 1e-3f);
    EXPECT_NEAR(p.z - last.z, c.slide.y, 1e-3f);
    // Speed and heading are the carrier's own; the edge takes neither.
    EXPECT_FLOAT_EQ(std::fabs(playerCarrier().getSpeedRatio()), 1.0f);
    // The slide is too short to change sector: at most 500 * 0.25 = 125 units, for example from
    // 2560 to 2435, still column 2.
    expectText(c.text, Vector2{44.0f, 57.0f});
}

// Headings 30 degrees off an edge's normal slide along it at 0.25 units a frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, EdgeTest,
    ::testing::Values(
        EdgeCase{"NorthEdgeSlidesWest", 1, KEY_W, 30.0f, {2560.0f, 84.0f}, {NAN, nearEdge}, {-0.25f, 0.0f}, "02/00"},
        EdgeCase{"WestEdgeSlidesSouth", 1, KEY_W, 120.0f, {84.0f, 2560.0f}, {nearEdge, NAN}, {0.0f, 0.25f}, "00/02"},
        EdgeCase{"SouthEdgeSlidesEast", 2, KEY_W, 210.0f, {2560.0f, 5036.0f}, {NAN, farEdge}, {0.25f, 0.0f}, "02/04"},
        EdgeCase{"EastEdgeSlidesNorth", 2, KEY_W, 300.0f, {5036.0f, 2560.0f}, {farEdge, NAN}, {0.0f, -0.25f}, "04/02"},
        EdgeCase{"AsternIntoTheNorthEdge", 1, KEY_S, 150.0f, {2560.0f, 84.0f}, {NAN, nearEdge}, {0.25f, 0.0f}, "02/00"},
        EdgeCase{"HeadOnStopsDead", 2, KEY_W, 90.0f, {84.0f, 2560.0f}, {nearEdge, 2560.0f}, {0.0f, 0.0f}, "00/02"},
        EdgeCase{
            "NorthWestCornerHoldsBoth", 1, KEY_W, 45.0f, {84.0f, 84.0f}, {nearEdge, nearEdge}, {0.0f, 0.0f}, "00/00"},
        EdgeCase{"SouthEastCornerHoldsBoth",
                 2,
                 KEY_W,
                 225.0f,
                 {5036.0f, 5036.0f},
                 {farEdge, farEdge},
                 {0.0f, 0.0f},
                 "04/04"}),
    CaseName());

} // namespace
} // namespace orvane_test
