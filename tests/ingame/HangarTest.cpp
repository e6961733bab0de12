/*
 * Checks the hangar screen: the drones' state buttons and weapon slots, their captions, and the
 * clicks that change a weapon. Each test starts in a new world with the hangar sub-view open and
 * the mouse off the buttons. Weapons are changed by clicks, and the result is read back from the
 * player's CarrierGroup or from the drawn canvas. Drone states are written straight into the
 * group, as a click on a state button does not change them. Where such a state has to be visible,
 * the test leaves and re-enters the game so that the hangar is built again.
 */
#include <string>
#include <vector>

#include "core/GameAudio.h"
#include "ingame/CarrierIngameStateHandler.h"
#include "ingame/IngameTestSupport.h"
#include "world/CarrierGroup.h"
#include "world/UnitState.h"
#include "world/Weapon.h"

using namespace vorel_game;

namespace orvane_test {
namespace {

const Color captionColor{215, 231, 208, 255};
const Vector2 captionSpot{2.0f, 50.0f};
// In each array: the state button, weapon slot 1 and weapon slot 2, for air drones on the left and
// ground drones on the right.
const float airColumns[] = {13.0f, 21.0f, 29.0f};
const float gndColumns[] = {44.0f, 52.0f, 60.0f};

float rowY(int row)
{
    // Rows 0 to 3 are at y = 21, 29, 37 and 45, the figures that the click and caption cases write
    // out.
    return 21.0f + 8.0f * static_cast<float>(row);
}

class HangarTest : public IngameTest {
protected:
    void SetUp() override
    {
        IngameTest::SetUp();
        generateWorld();
        ingame->onEnter();
        click(23.0f, 60.0f);
        moveMouse(-10.0f, -10.0f);
        frame();
    }

    // Looks the group up afresh on each call, so it reads what the world holds now. Drones taken
    // from it into a variable are copies and need setAirDrone or setGndDrone to take effect.
    CarrierGroup* group() const { return world()->getCarrierGroup(world()->getPlayerTeam()); }
};

TEST_F(HangarTest, ShowsTheGeneratedDronesLandedWithTheirWeapons)
{
    // Slot 2 of rows 0 to 3: Missiles, Decoys, Empty, EMP bomb; slot 1 always Cannon.
    const char* slot2Looks[] = {"missiles", "decoy", "empty_cargo", "emp_bomb"};
    Image picture = drawCanvas();
    for (int row = 0; row < 4; ++row) {
        // Air and ground drones of a row carry the same weapons, so one table serves both sides.
        for (const float* columns : {airColumns, gndColumns}) {
            const float y = rowY(row);
            EXPECT_TRUE(showsLook(picture, *game, "landed_normal.png", Vector2{columns[0], y})) << row;
            EXPECT_TRUE(showsLook(picture, *game, "cannon_normal.png", Vector2{columns[1], y})) << row;
            EXPECT_TRUE(showsLook(picture, *game, std::string(slot2Looks[row]) + "_normal.png", Vector2{columns[2], y}))
                << row;
        }
    }
    UnloadImage(picture);
}

struct CaptionCase {
    const char* name;
    Vector2 button;
    const char* caption;
};

class HangarCaptionTest : public HangarTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(HangarCaptionTest, EveryCaptionIsDrawnAtTheSameSpot)
{
    // Hovering is enough to bring up a caption, and its place does not follow the button. A state
    // button names the action on offer, Launch for a landed drone, and a slot names its weapon.
    moveMouse(GetParam().button.x, GetParam().button.y);
    frame();
    Image picture = drawCanvas();
    EXPECT_TRUE(showsText(picture, *game, GetParam().caption, captionSpot, captionColor));
    UnloadImage(picture);
}

INSTANTIATE_TEST_SUITE_P(Buttons, HangarCaptionTest,
                         ::testing::Values(CaptionCase{"AirDrone0State", {13.0f, 21.0f}, "Launch"},
                                           CaptionCase{"AirDrone1Slot1", {21.0f, 29.0f}, "Cannon"},
                                           CaptionCase{"AirDrone0Slot2", {29.0f, 21.0f}, "Missiles"},
                                           CaptionCase{"AirDrone1Slot2", {29.0f, 29.0f}, "Decoys"},
                                           CaptionCase{"GndDrone3State", {44.0f, 45.0f}, "Launch"},
                                           CaptionCase{"GndDrone2Slot1", {52.0f, 37.0f}, "Cannon"},
                                           CaptionCase{"GndDrone2Slot2", {60.0f, 37.0f}, "Empty"},
                                           CaptionCase{"GndDrone3Slot2", {60.0f, 45.0f}, "EMP Bomb"}),
                         CaseName());

TEST_F(HangarTest, ClickingASlotOfALandedDroneCyclesItsWeapon)
{
    // The slot starts at Cannon, so five clicks go through the whole cycle, past Empty, and end at
    // Cannon again.
    const std::vector<std::pair<int, const char*>> steps = {
        {WeaponMissiles, "missiles"}, {WeaponDecoys, "decoy"},  {WeaponEmpBomb, "emp_bomb"},
        {WeaponEmpty, "empty_cargo"}, {WeaponCannon, "cannon"},
    };
    for (const auto& step : steps) {
        click(21.0f, 21.0f);
        frame();
        EXPECT_TRUE(GameAudio::isPlaying(SoundCue::weaponClunk));
        EXPECT_EQ(group()->getAirDrones()[0].getWeaponSlot1(), step.first);
        // The rebuilt button shows the new weapon (hovered, as the mouse is still on it).
        Image picture = drawCanvas();
        EXPECT_TRUE(showsLook(picture, *game, std::string(step.second) + "_hovered_normal.png", Vector2{21.0f, 21.0f}))
            << step.second;
        UnloadImage(picture);
    }
    // The other drones are untouched.
    EXPECT_EQ(group()->getAirDrones()[0].getWeaponSlot2(), WeaponMissiles);
    EXPECT_EQ(group()->getGndDrones()[0].getWeaponSlot1(), WeaponCannon);
}

TEST_F(HangarTest, GroundDroneSlotsCycleToo)
{
    // Ground drone 1, slot 2: Decoys goes on to EMP bomb. The air drone of the same index must
    // keep its Decoys, which shows that the click reached the right list.
    click(60.0f, 29.0f);
    frame();
    EXPECT_EQ(group()->getGndDrones()[1].getWeaponSlot2(), WeaponEmpBomb);
    EXPECT_EQ(group()->getAirDrones()[1].getWeaponSlot2(), WeaponDecoys);
}

struct IdleClickCase {
    const char* name;
    Vector2 button;
    int droneState; // given to air drone 0 before the click
};

class HangarIdleClickTest : public HangarTest, public ::testing::WithParamInterface<IdleClickCase> {};

TEST_P(HangarIdleClickTest, ChangesNothing)
{
    // The hangar is not built again after this write, so a slot's refusal has to come from the
    // drone's state at the click and not from how the buttons were built.
    AirDroneUnit drone = group()->getAirDrones()[0];
    drone.setState(GetParam().droneState);
    group()->setAirDrone(drone.getId(), drone);
    click(GetParam().button.x, GetParam().button.y);
    frame();
    EXPECT_FALSE(GameAudio::isPlaying(SoundCue::weaponClunk));
    // A slot that cannot change says so; the state button is only a display.
    EXPECT_EQ(GameAudio::isPlaying(SoundCue::refuse), GetParam().button.x != 13.0f);
    const AirDroneUnit after = group()->getAirDrones()[0];
    // A landed drone stays landed even when its state button, captioned Launch, is clicked.
    EXPECT_EQ(after.getState(), GetParam().droneState);
    EXPECT_EQ(after.getWeaponSlot1(), WeaponCannon);
    EXPECT_EQ(after.getWeaponSlot2(), WeaponMissiles);
}

INSTANTIATE_TEST_SUITE_P(Cases, HangarIdleClickTest,
                         ::testing::Values(IdleClickCase{"StateButton", {13.0f, 21.0f}, UnitStateLanded},
                                           IdleClickCase{"SlotOfALaunchedDrone", {21.0f, 21.0f}, UnitStateLaunched},
                                           IdleClickCase{"SlotOfADestroyedDrone", {29.0f, 21.0f}, UnitStateDestroyed}),
                         CaseName());

TEST_F(HangarTest, StateButtonsShowTheStateAndOfferTheNextAction)
{
    // A launched drone is drawn as in transit with Land on offer, and a landing one reads Docking.
    AirDroneUnit air = group()->getAirDrones()[2];
    air.setState(UnitStateLaunched);
    group()->setAirDrone(air.getId(), air);
    GndDroneUnit gnd = group()->getGndDrones()[3];
    gnd.setState(UnitStateLanding);
    group()->setGndDrone(gnd.getId(), gnd);
    // The hangar shows new states when it is next built.
    ingame->onExit();
    // Coming back needs no click on the hangar's button, as the view still has that sub-view open.
    ingame->onEnter();
    moveMouse(13.0f, rowY(2));
    frame();
    Image air2 = drawCanvas();
    EXPECT_TRUE(showsLook(air2, *game, "in_transit_hovered_normal.png", Vector2{13.0f, rowY(2)}));
    EXPECT_TRUE(showsText(air2, *game, "Land", captionSpot, captionColor));
    UnloadImage(air2);
    moveMouse(44.0f, rowY(3));
    frame();
    Image gnd3 = drawCanvas();
    EXPECT_TRUE(showsText(gnd3, *game, "Docking", captionSpot, captionColor));
    UnloadImage(gnd3);
}

TEST_F(HangarTest, AChosenWeaponOutlastsLeavingTheGame)
{
    // Air drone 2's slot 2 starts Empty, and the next weapon in the cycle is Cannon.
    click(29.0f, 37.0f);
    frame();
    ingame->onExit();
    ingame->onEnter();
    moveMouse(-10.0f, -10.0f);
    frame();
    // Checked in the group and then on the screen: the choice is kept with the drone, and the
    // hangar built on re-entry shows it.
    EXPECT_EQ(group()->getAirDrones()[2].getWeaponSlot2(), WeaponCannon);
    Image picture = drawCanvas();
    EXPECT_TRUE(showsLook(picture, *game, "cannon_normal.png", Vector2{29.0f, 37.0f}));
    UnloadImage(picture);
}

} // namespace
} // namespace orvane_test
