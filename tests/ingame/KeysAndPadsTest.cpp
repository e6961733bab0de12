// Every mouse action of the in-game views by keys alone and by a gamepad alone.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ingame/CarrierIngameStateHandler.h"
#include "ingame/CarrierSubView.h"
#include "ingame/IngameTestSupport.h"
#include "ingame/MapIngameStateHandler.h"
#include "platform_testing.h"
#include "world/CarrierGroup.h"

using namespace vorel_game;

namespace orvane_test {
namespace {

// GLFW's gamepad numbers.
const int glfwA = 0;
const int glfwLeftBumper = 4;
const int glfwStart = 8;
const int glfwLeftX = 0;
const int glfwLeftY = 1;
const int glfwRightX = 2;
const int glfwRightTrigger = 5;

class KeysAndPadsTest : public IngameTest {
protected:
    void enterGame()
    {
        generateWorld(0, 1);
        ingame->onEnter();
        // The mouse rests on no button and never moves again.
        moveMouse(32.0f, 32.0f);
        frame();
    }

    void tap(int key)
    {
        setKey(key, true);
        frame();
        setKey(key, false);
        frame();
    }

    void hold(int key, int count)
    {
        setKey(key, true);
        frames(count);
        setKey(key, false);
        frame();
    }

    static platform_testing::GlfwGamepadScript restingPad()
    {
        platform_testing::GlfwGamepadScript pad = {};
        pad.present = true;
        pad.name = "Pad";
        pad.axes[4] = -1.0f;
        pad.axes[glfwRightTrigger] = -1.0f;
        return pad;
    }

    // The pad as given for `count` frames, then at rest for one.
    void holdPad(const platform_testing::GlfwGamepadScript& pad, int count)
    {
        platform_testing::scriptGlfwGamepad(0, pad);
        frames(count);
        platform_testing::scriptGlfwGamepad(0, restingPad());
        frame();
    }

    void pressPad(int button)
    {
        platform_testing::GlfwGamepadScript pad = restingPad();
        pad.buttons[button] = 1;
        holdPad(pad, 1);
    }

    CarrierIngameStateHandler& carrierView() { return ingame->getCarrierView(); }
};

TEST_F(KeysAndPadsTest, ArrowsOrbitAndPlusMinusZoomTheCarrierView)
{
    enterGame();
    hold(KEY_RIGHT, 10);
    // Two degrees a frame, as a drag of two canvas pixels.
    EXPECT_FLOAT_EQ(carrierView().getOrbitAngles().y, 340.0f);
    hold(KEY_UP, 5);
    EXPECT_FLOAT_EQ(carrierView().getOrbitAngles().x, -20.0f);
    hold(KEY_UP, 20);
    EXPECT_FLOAT_EQ(carrierView().getOrbitAngles().x, -15.0f);
    hold(KEY_MINUS, 4);
    EXPECT_NEAR(carrierView().getOrbitZoom(), 0.4f, 1e-5f);
    hold(KEY_EQUAL, 100);
    EXPECT_FLOAT_EQ(carrierView().getOrbitZoom(), 0.25f);
    // The arrows were the camera's: no button took the focus from them.
    EXPECT_FALSE(game->getFocus().hasFocus());
}

TEST_F(KeysAndPadsTest, TabReachesTheSubViewButtonsAndTheTurretAimsByArrows)
{
    enterGame();
    // Reading order: the view buttons along the top, then View, Turret, Hangar, Cargo at the bottom.
    tap(KEY_TAB);
    for (int i = 0; i < 3; ++i) {
        setKey(KEY_LEFT_SHIFT, true);
        tap(KEY_TAB);
        setKey(KEY_LEFT_SHIFT, false);
        frame();
    }
    tap(KEY_ENTER);
    ASSERT_EQ(carrierView().getCurrentSubView(), CarrierSubViewTurret);
    const Vector3 before = playerCarrier().getCameraAngles();
    hold(KEY_LEFT, 10);
    EXPECT_NE(playerCarrier().getCameraAngles().y, before.y);
    hold(KEY_EQUAL, 10);
    EXPECT_FLOAT_EQ(carrierView().getTurretFovy(), 40.0f);
}

TEST_F(KeysAndPadsTest, TheMapPansZoomsTargetsAndSelectsByKeys)
{
    enterGame();
    ingame->changeView(IngameStateMap);
    frame();
    MapIngameStateHandler& map = ingame->getMapView();
    const Vector2 centre = map.getViewCenter();
    hold(KEY_RIGHT, 5);
    EXPECT_GT(map.getViewCenter().x, centre.x);
    EXPECT_FLOAT_EQ(map.getViewCenter().y, centre.y);
    tap(KEY_EQUAL);
    EXPECT_EQ(map.getZoomLevel(), 2);
    tap(KEY_KP_ADD);
    tap(KEY_KP_ADD);
    EXPECT_EQ(map.getZoomLevel(), 3);
    tap(KEY_MINUS);
    EXPECT_EQ(map.getZoomLevel(), 2);

    tap(KEY_N);
    const Vector2 target = playerCarrier().getAutoTarget();
    EXPECT_NEAR(target.x, map.getViewCenter().x, 0.01f);
    EXPECT_NEAR(target.y, map.getViewCenter().y, 0.01f);
    // Panning and N again moves it.
    hold(KEY_DOWN, 5);
    tap(KEY_N);
    EXPECT_GT(playerCarrier().getAutoTarget().y, target.y);

    // I selects the island nearest the map's centre.
    const Vector2 centre2 = map.getViewCenter();
    int nearest = -1;
    float best = 0.0f;
    for (const auto& entry : world()->getIslands()) {
        const Vector3 at = entry.second.getPosition();
        const float d = (at.x - centre2.x) * (at.x - centre2.x) + (at.z - centre2.y) * (at.z - centre2.y);
        if (nearest < 0 || d < best) {
            nearest = entry.second.getId();
            best = d;
        }
    }
    world()->setSelectedIsland(-1);
    tap(KEY_I);
    EXPECT_EQ(world()->getSelectedIsland(), nearest);
}

TEST_F(KeysAndPadsTest, AGamepadSteersOrbitsZoomsAndOpensTheMap)
{
    enterGame();
    platform_testing::GlfwGamepadScript pad = restingPad();
    // Left stick forward past its dead zone: W held.
    pad.axes[glfwLeftY] = -0.8f;
    holdPad(pad, 10);
    EXPECT_GT(playerCarrier().getSpeed(), 0.0f);
    pad = restingPad();
    pad.axes[glfwLeftX] = 0.9f;
    holdPad(pad, 5);
    EXPECT_LT(playerCarrier().getTurnRatio(), 0.0f);
    // Inside the dead zone nothing turns the camera.
    pad = restingPad();
    pad.axes[glfwRightX] = 0.2f;
    holdPad(pad, 5);
    EXPECT_FLOAT_EQ(carrierView().getOrbitAngles().y, 0.0f);
    pad.axes[glfwRightX] = -1.0f;
    holdPad(pad, 10);
    EXPECT_FLOAT_EQ(carrierView().getOrbitAngles().y, 30.0f);
    pad = restingPad();
    pad.axes[glfwRightTrigger] = 1.0f;
    holdPad(pad, 100);
    EXPECT_FLOAT_EQ(carrierView().getOrbitZoom(), 0.25f);

    // The bumpers reach the buttons (the d-pad steers here), A presses.
    pressPad(glfwLeftBumper);
    pressPad(glfwLeftBumper);
    pressPad(glfwLeftBumper);
    pressPad(glfwA);
    EXPECT_EQ(carrierView().getCurrentSubView(), CarrierSubViewHangar);

    pressPad(glfwStart);
    EXPECT_EQ(ingame->getCurrentView(), IngameStateMap);
    pressPad(glfwStart);
    EXPECT_EQ(ingame->getCurrentView(), IngameStateCarrier);

    // Unplugged mid-game: nothing stays held.
    pad = restingPad();
    pad.axes[glfwLeftX] = -0.9f;
    platform_testing::scriptGlfwGamepad(0, pad);
    frames(3);
    platform_testing::scriptGlfwGamepad(0, platform_testing::GlfwGamepadScript{});
    frames(60);
    EXPECT_FLOAT_EQ(playerCarrier().getTurnRatio(), 0.0f);
}

} // namespace
} // namespace orvane_test
