/*
 * Tests how a world's two carrier groups take input and hand out their units. The fixture builds a
 * real game and world and puts a carrier at rest in each group. Key presses reach a carrier
 * through the world's update, which depends on the player's team and the controlled unit kind.
 * Units are read as copies, so a change counts only once it is written back through a setter.
 */
#include <memory>

#include <gtest/gtest.h>

#include "core/Game.h"
#include "platform_testing.h"
#include "support/TestSupport.h"
#include "world/CarrierGroup.h"
#include "world/UnitKind.h"
#include "world/UnitState.h"
#include "world/Weapon.h"
#include "world/World.h"

using namespace vorel_game;

namespace {

class CarrierGroupTest : public ::testing::Test {
protected:
    // The window comes before the game. Both carriers get the identity rotation, heading along -z,
    // and the ids 10 and 20.
    void SetUp() override
    {
        orvane_test::ensureWindow();
        game = std::make_shared<Game>();
        game->createWorld();
        world = game->getWorld().lock();
        for (int team : {1, 2}) {
            CarrierGroup* group = world->getCarrierGroup(team);
            group->setTeam(team);
            CarrierUnit carrier;
            carrier.setId(10 * team);
            ModelTransform transform;
            transform.rotation = Quaternion{0.0f, 0.0f, 0.0f, 1.0f};
            transform.scale = Vector3{1.0f, 1.0f, 1.0f};
            carrier.setTransform(transform);
            group->setCarrier(carrier);
        }
    }

    void TearDown() override
    {
        // The scripted key outlives a test, so W is released and polled here to keep it from
        // driving the next one.
        platform_testing::scriptKey(KEY_W, false);
        platform_testing::pollInput();
        world.reset();
        game->shutdown(); // lets go of the world, which holds the game in turn
    }

    float speedOf(int team) const { return world->getCarrierGroup(team)->getCarrier().getSpeed(); }

    std::shared_ptr<Game> game;
    std::shared_ptr<World> world;
};

TEST_F(CarrierGroupTest, OnlyThePlayersControlledCarrierReadsTheKeys)
{
    // The speed one frame of W adds.
    const float step = 1.0f / 300.0f;
    struct InputCase {
        int playerTeam, controlledKind;
        float team1Speed, team2Speed; // after one more frame with W held
    };
    // Each case continues from the previous one.
    const InputCase cases[] = {
        {1, UnitKindCarrier, step, 0.0f}, {2, UnitKindCarrier, step, step},     {2, UnitKindAirDrone, step, step},
        {1, UnitKindNone, step, step},    {1, UnitKindCarrier, 2 * step, step},
    };
    platform_testing::scriptKey(KEY_W, true);
    platform_testing::pollInput();
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.playerTeam * 10 + c.controlledKind);
        world->setPlayerTeam(c.playerTeam);
        world->setControlledUnitKind(c.controlledKind);
        world->update();
        EXPECT_FLOAT_EQ(speedOf(1), c.team1Speed);
        EXPECT_FLOAT_EQ(speedOf(2), c.team2Speed);
    }
    // Both carriers keep moving with their speed, controlled or not.
    const float z = world->getCarrierGroup(2)->getCarrier().getTransform().position.z;
    world->update();
    EXPECT_LT(world->getCarrierGroup(2)->getCarrier().getTransform().position.z, z);
}

TEST_F(CarrierGroupTest, SetAirDroneOverwritesTheWholeRecordIdIncluded)
{
    CarrierGroup* group = world->getCarrierGroup(1);
    for (int id : {5, 6}) {
        AirDroneUnit drone;
        drone.setId(id);
        group->addAirDrone(drone);
    }
    AirDroneUnit changed = group->getAirDrone(5);
    changed.setId(9);
    changed.setState(UnitStateLanded);
    changed.setWeaponSlot1(WeaponDecoys);
    // The first argument finds the record by its old id; the new record, with id 9, takes its
    // place in the list.
    group->setAirDrone(5, changed);
    group->setAirDrone(77, changed); // no drone has that id

    // Id 5 is gone, so the lookup returns a placeholder with id 0.
    EXPECT_EQ(group->getAirDrone(5).getId(), 0);
    EXPECT_EQ(group->getAirDrone(9).getWeaponSlot1(), WeaponDecoys);
    EXPECT_EQ(group->getAirDrone(9).getState(), UnitStateLanded);
    // Still two drones: writing to the unknown id 77 added nothing, and 9 kept the first position.
    ASSERT_EQ(group->getAirDrones().size(), 2u);
    EXPECT_EQ(group->getAirDrones()[0].getId(), 9);
    EXPECT_EQ(group->getAirDrones()[1].getId(), 6);

    // The ground drone list is empty; the placeholder counts as destroyed, so it can't pass for a
    // live unit.
    const GndDroneUnit missing = group->getGndDrone(5);
    EXPECT_EQ(missing.getId(), 0);
    EXPECT_EQ(missing.getState(), UnitStateDestroyed);
}

TEST_F(CarrierGroupTest, CopiesAreIndependentUntilWrittenBack)
{
    CarrierUnit copy = world->getCarrierGroup(1)->getCarrier();
    CarrierUnit other = world->getCarrierGroup(1)->getCarrier();
    copy.setFunds(1);
    // Neither the second copy nor the group sees the 1 until setCarrier stores it.
    EXPECT_EQ(other.getFunds(), 10000);
    EXPECT_EQ(world->getCarrierGroup(1)->getCarrier().getFunds(), 10000);
    world->setCarrier(1, copy);
    EXPECT_EQ(world->getCarrierGroup(1)->getCarrier().getFunds(), 1);
    EXPECT_EQ(world->getCarrierGroup(2)->getCarrier().getFunds(), 10000);
    world->setCarrier(0, copy); // any team but 1 is team 2
    EXPECT_EQ(world->getCarrierGroup(2)->getCarrier().getFunds(), 1);
}

} // namespace
