// The whole road with a gamepad alone on the desktop, through the hook that feeds GLFW-shaped pad
// states into the back end's poll (no real device is read): the pad is plugged in on the title,
// pulled out in the middle of the game and plugged in again. The mouse never moves.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "core/GameDriver.h"
#include "core/GameState.h"
#include "ingame/CarrierIngameStateHandler.h"
#include "ingame/CarrierSubView.h"
#include "ingame/IngameGameStateHandler.h"
#include "ingame/MapIngameStateHandler.h"
#include "world/CarrierGroup.h"
#include "world/World.h"

using namespace vorel_game;

namespace {

// GLFW's gamepad buttons and axes.
enum { glfwA, glfwB, glfwX, glfwY, glfwLeftBumper, glfwRightBumper, glfwBack, glfwGuide, glfwStart };
enum { glfwDpadUp = 11, glfwDpadRight, glfwDpadDown, glfwDpadLeft };
enum { glfwLeftX, glfwLeftY, glfwRightX, glfwRightY, glfwLeftTrigger, glfwRightTrigger };

class PadPlayer : public orvane_test::GameDriver {
public:
    platform_testing::GlfwGamepadScript pad = resting();

    static platform_testing::GlfwGamepadScript resting()
    {
        platform_testing::GlfwGamepadScript state = {};
        state.present = true;
        state.name = "Xbox Controller";
        state.axes[glfwLeftTrigger] = -1.0f;
        state.axes[glfwRightTrigger] = -1.0f;
        return state;
    }

    void step()
    {
        const Vector2 at = toWindow(32.0f, 8.0f);
        platform_testing::scriptMousePosition(at.x, at.y);
        platform_testing::scriptGlfwGamepad(0, pad);
        platform_testing::pollInput();
        game->update();
        game->draw();
    }

    void steps(int count)
    {
        for (int i = 0; i < count; ++i) {
            step();
        }
    }

    // Pressed for a frame, released for two: the in-game screens act on a click in the frame after it.
    void tap(int button)
    {
        pad.buttons[button] = 1;
        step();
        pad.buttons[button] = 0;
        steps(2);
    }

    void holdAxis(int axis, float value, int frames)
    {
        pad.axes[axis] = value;
        steps(frames);
        pad.axes[axis] = resting().axes[axis];
        step();
    }

    // Taps the button until the focus rests on the point (at most 40 taps).
    bool focusOnto(int button, Vector2 point)
    {
        for (int taps = 0; taps < 40; ++taps) {
            const Vector2 c = game->getFocus().getFocusCentre();
            if (game->getFocus().hasFocus() && std::fabs(c.x - point.x) <= 1.0f && std::fabs(c.y - point.y) <= 1.0f) {
                return true;
            }
            tap(button);
        }
        return false;
    }

    IngameGameStateHandler& ingame() { return *game->getIngameState(); }
    CarrierIngameStateHandler& carrier() { return ingame().getCarrierView(); }
    CarrierUnit playerCarrier()
    {
        auto world = game->getWorld().lock();
        return world->getCarrierGroup(world->getPlayerTeam())->getCarrier();
    }
};

} // namespace

TEST(GamepadRoad, EveryScreenByAPadAlone)
{
    PadPlayer player;
    player.start();
    // No pad yet: nothing but the title.
    player.pad = platform_testing::GlfwGamepadScript{};
    player.steps(2);
    ASSERT_EQ(player.game->getCurrentState(), GameStateTitle);

    // Plugged in on the title: the d-pad shows the focus on New, A presses it.
    player.pad = PadPlayer::resting();
    player.step();
    player.tap(glfwDpadRight);
    ASSERT_TRUE(player.focusOnto(glfwDpadRight, Vector2{16.0f, 50.0f}));
    player.tap(glfwA);
    ASSERT_EQ(player.game->getCurrentState(), GameStateSetup);
    // A new screen's buttons take the focus in its first frame.

    // Setup: the left stick down to Small (a push per move), A chooses it; down twice to Start.
    player.step();
    player.holdAxis(glfwLeftY, 1.0f, 2);
    player.tap(glfwA);
    ASSERT_TRUE(player.focusOnto(glfwDpadDown, Vector2{60.0f, 60.0f}));
    player.tap(glfwA);
    ASSERT_EQ(player.game->getCurrentState(), GameStateGenerateWorld);
    EXPECT_EQ(player.game->getWorldSize(), 0);
    for (int frame = 0; frame < 600 && player.game->getCurrentState() == GameStateGenerateWorld; ++frame) {
        player.step();
    }
    ASSERT_EQ(player.game->getCurrentState(), GameStateIngame);
    ASSERT_EQ(player.carrier().getCurrentSubView(), CarrierSubViewView);

    // Carrier view: the left stick sails and steers, the right stick orbits, the triggers zoom.
    player.holdAxis(glfwLeftY, -1.0f, 20);
    EXPECT_GT(player.playerCarrier().getSpeed(), 0.0f);
    player.holdAxis(glfwLeftX, -1.0f, 10);
    EXPECT_GT(player.playerCarrier().getTurnRatio(), 0.0f);
    player.holdAxis(glfwRightX, 1.0f, 10);
    EXPECT_FLOAT_EQ(player.carrier().getOrbitAngles().y, 330.0f);
    player.holdAxis(glfwLeftTrigger, 1.0f, 4);
    EXPECT_NEAR(player.carrier().getOrbitZoom(), 0.4f, 1e-5f);

    // Turret by the bumpers and A; the right stick aims, the right trigger zooms in.
    ASSERT_TRUE(player.focusOnto(glfwLeftBumper, Vector2{14.0f, 60.0f}));
    player.tap(glfwA);
    ASSERT_EQ(player.carrier().getCurrentSubView(), CarrierSubViewTurret);
    const float yaw = player.playerCarrier().getCameraAngles().y;
    player.holdAxis(glfwRightX, -1.0f, 10);
    EXPECT_NE(player.playerCarrier().getCameraAngles().y, yaw);
    player.holdAxis(glfwRightTrigger, 1.0f, 10);
    EXPECT_FLOAT_EQ(player.carrier().getTurretFovy(), 40.0f);

    // Pulled out mid-game and plugged in again: the game plays on, the pad works at once.
    player.pad = platform_testing::GlfwGamepadScript{};
    player.steps(5);
    EXPECT_FALSE(IsGamepadAvailable(0));
    player.pad = PadPlayer::resting();
    player.step();

    // Hangar: RB to Hangar, A; then to the first weapon slot, A changes its weapon.
    ASSERT_TRUE(player.focusOnto(glfwRightBumper, Vector2{23.0f, 60.0f}));
    player.tap(glfwA);
    ASSERT_EQ(player.carrier().getCurrentSubView(), CarrierSubViewHangar);
    auto world = player.game->getWorld().lock();
    const int weapon = world->getCarrierGroup(world->getPlayerTeam())->getAirDrones()[0].getWeaponSlot1();
    ASSERT_TRUE(player.focusOnto(glfwLeftBumper, Vector2{21.0f, 21.0f}));
    player.tap(glfwA);
    EXPECT_NE(world->getCarrierGroup(world->getPlayerTeam())->getAirDrones()[0].getWeaponSlot1(), weapon);

    // Cargo: one more of the first kind shown, then Order.
    ASSERT_TRUE(player.focusOnto(glfwRightBumper, Vector2{32.0f, 60.0f}));
    player.tap(glfwA);
    ASSERT_EQ(player.carrier().getCurrentSubView(), CarrierSubViewCargo);
    ASSERT_TRUE(player.focusOnto(glfwLeftBumper, Vector2{44.0f, 21.0f}));
    player.tap(glfwA);
    EXPECT_EQ(player.playerCarrier().getOrder(0), 1);
    const int funds = player.playerCarrier().getFunds();
    ASSERT_TRUE(player.focusOnto(glfwRightBumper, Vector2{60.0f, 53.0f}));
    player.tap(glfwA);
    EXPECT_LT(player.playerCarrier().getFunds(), funds);

    // Map by Start: the right stick pans, X sets the target at the centre, Y selects an island.
    player.tap(glfwStart);
    ASSERT_EQ(player.ingame().getCurrentView(), IngameStateMap);
    MapIngameStateHandler& map = player.ingame().getMapView();
    const Vector2 centre = map.getViewCenter();
    player.holdAxis(glfwRightY, 1.0f, 5);
    EXPECT_GT(map.getViewCenter().y, centre.y);
    player.tap(glfwX);
    EXPECT_NEAR(player.playerCarrier().getAutoTarget().x, map.getViewCenter().x, 0.01f);
    EXPECT_NEAR(player.playerCarrier().getAutoTarget().y, map.getViewCenter().y, 0.01f);
    // No island has a negative id.
    world->setSelectedIsland(-1);
    player.tap(glfwY);
    EXPECT_NE(world->getSelectedIsland(), -1);
    world.reset();

    // B leaves the game; on the title the d-pad to Settings, A, and B back.
    player.tap(glfwB);
    ASSERT_EQ(player.game->getCurrentState(), GameStateTitle);
    ASSERT_TRUE(player.focusOnto(glfwDpadRight, Vector2{32.0f, 50.0f}));
    player.tap(glfwA);
    ASSERT_EQ(player.game->getCurrentState(), GameStateSettings);
    player.tap(glfwB);
    EXPECT_EQ(player.game->getCurrentState(), GameStateTitle);
    player.pad = platform_testing::GlfwGamepadScript{};
    player.step();
    player.stop();
}
