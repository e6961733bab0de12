#include <cmath>

#include <gtest/gtest.h>

#include "platform_testing.h"
#include "support/TestSupport.h"
#include "world/AirDroneUnit.h"
#include "world/CarrierUnit.h"
#include "world/GndDroneUnit.h"
#include "world/Weapon.h"

using namespace vorel_game;

namespace {

const int steeringKeys[] = {KEY_A, KEY_D, KEY_W, KEY_S};

class CarrierUnitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane_test::ensureWindow();
        releaseKeys();
        ModelTransform transform;
        transform.rotation = Quaternion{0.0f, 0.0f, 0.0f, 1.0f};
        transform.scale = Vector3{1.0f, 1.0f, 1.0f};
        carrier.setTransform(transform);
    }

    void TearDown() override { releaseKeys(); }

    static void releaseKeys()
    {
        for (int key : steeringKeys) {
            platform_testing::scriptKey(key, false);
        }
        platform_testing::pollInput();
    }

    static void hold(int key, bool down)
    {
        platform_testing::scriptKey(key, down);
        platform_testing::pollInput();
    }

    // One frame as the carrier group runs it for the player's carrier.
    void frame()
    {
        carrier.handleInput();
        carrier.update();
    }

    CarrierUnit carrier;
};

TEST_F(CarrierUnitTest, DefaultsOfANewCarrier)
{
    const int stock[] = {4, 4, 4, 4, 8, 2};
    const int capacity[] = {8, 8, 8, 8, 16, 4};
    for (int kind = 0; kind < CargoKindCount; kind++) {
        EXPECT_EQ(carrier.getStock(kind), stock[kind]);
        EXPECT_EQ(carrier.getCapacity(kind), capacity[kind]);
        EXPECT_EQ(carrier.getOrder(kind), 0);
        EXPECT_EQ(carrier.getOrderLimit(kind), capacity[kind]);
    }
    EXPECT_EQ(carrier.getFunds(), 10000);
    EXPECT_EQ(carrier.getOrderCost(), 0);
    EXPECT_EQ(carrier.getIntegrity(), 1000.0f);
    EXPECT_EQ(carrier.getState(), 1);
    EXPECT_EQ(carrier.getCameraOffset().y, 0.5f);
}

TEST_F(CarrierUnitTest, TurnRatePassesTheDeadZoneOnFrame60AndCapsOnFrame251ForEitherKey)
{
    for (int key : {KEY_A, KEY_D}) {
        SCOPED_TRACE(key);
        CarrierUnit fresh;
        fresh.setTransform(carrier.getTransform());
        const float sign = key == KEY_A ? 1.0f : -1.0f;
        hold(key, true);
        for (int f = 1; f <= 260; f++) {
            fresh.handleInput();
            fresh.update();
            if (f <= 59) {
                ASSERT_EQ(fresh.getEffectiveTurnRate(), 0.0f) << f;
                ASSERT_EQ(fresh.getTransform().rotation.y, 0.0f) << f;
            }
            if (f == 60) {
                ASSERT_EQ(fresh.getEffectiveTurnRate(), fresh.getTurnRate());
                ASSERT_GT(std::fabs(fresh.getTurnRate()), 0.02f);
                // A turns the heading up from 0, D down to just below 360 (the quaternion's w flips).
                ASSERT_NE(fresh.getTransform().rotation.y, 0.0f);
                ASSERT_GT(sign * fresh.getTransform().rotation.w, 0.0f);
            }
            if (f == 250) {
                ASSERT_LT(std::fabs(fresh.getTurnRate()), 1.0f / 12.0f);
            }
            if (f >= 251) {
                ASSERT_EQ(fresh.getTurnRate(), sign * (1.0f / 12.0f)) << f;
                ASSERT_EQ(fresh.getTurnRatio(), sign);
            }
        }
        hold(key, false);
    }
}

TEST_F(CarrierUnitTest, ReleasedTurnDecaysToExactlyZero)
{
    hold(KEY_A, true);
    for (int f = 0; f < 300; f++) {
        frame();
    }
    hold(KEY_A, false);
    int frames = 0;
    while (carrier.getTurnRate() != 0.0f && frames < 1000) {
        const float before = carrier.getTurnRate();
        frame();
        ASSERT_LE(carrier.getTurnRate(), before);
        ASSERT_GE(carrier.getTurnRate(), 0.0f);
        frames++;
    }
    EXPECT_EQ(frames, 500); // (1/12) / (1/6000)
    for (int f = 0; f < 10; f++) {
        frame();
        EXPECT_EQ(carrier.getTurnRate(), 0.0f);
    }
}

TEST_F(CarrierUnitTest, DWinsWhenBothTurnKeysAreHeld)
{
    hold(KEY_A, true);
    hold(KEY_D, true);
    frame();
    EXPECT_EQ(carrier.getTurnRate(), -1.0f / 3000.0f);
}

TEST_F(CarrierUnitTest, SpeedCapsOnFrame151AndKeepsWithoutDrag)
{
    hold(KEY_W, true);
    for (int f = 1; f <= 151; f++) {
        frame();
        if (f == 150) {
            ASSERT_LT(carrier.getSpeed(), 0.5f);
        }
    }
    EXPECT_EQ(carrier.getSpeed(), 0.5f);
    hold(KEY_W, false);
    const float z = carrier.getTransform().position.z;
    for (int f = 0; f < 100; f++) {
        frame();
    }
    EXPECT_EQ(carrier.getSpeed(), 0.5f);
    EXPECT_EQ(carrier.getSpeedRatio(), 1.0f);
    // Heading 0 moves along -z.
    EXPECT_NEAR(carrier.getTransform().position.z, z - 50.0f, 1e-3f);
    EXPECT_EQ(carrier.getTransform().position.x, 0.0f);
}

TEST_F(CarrierUnitTest, HoldingSReversesThroughZeroAndMovesBackwards)
{
    hold(KEY_W, true);
    for (int f = 0; f < 151; f++) {
        frame();
    }
    hold(KEY_W, false);
    hold(KEY_S, true);
    for (int f = 1; f <= 301; f++) {
        frame();
        if (f == 150) {
            ASSERT_GT(carrier.getSpeed(), 0.0f);
        }
        if (f == 151) {
            ASSERT_LT(carrier.getSpeed(), 0.0f);
        }
    }
    EXPECT_EQ(carrier.getSpeed(), -0.5f);
    const float z = carrier.getTransform().position.z;
    frame();
    EXPECT_NEAR(carrier.getTransform().position.z, z + 0.5f, 1e-3f);
}

TEST_F(CarrierUnitTest, Team2StartsHalfTurnedAndHeadsAlongPlusZ)
{
    ModelTransform transform = carrier.getTransform();
    transform.rotation = Quaternion{-0.0f, 1.0f, -0.0f, -4.371139e-8f};
    carrier.setTransform(transform);
    hold(KEY_W, true);
    frame();
    const Quaternion q = carrier.getTransform().rotation;
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_NEAR(q.y, 1.0f, 1e-6f);
    EXPECT_NEAR(q.w, 0.0f, 1e-6f);
    EXPECT_NEAR(2.0f * std::acos(q.w) * RAD2DEG, 180.0f, 1e-3f);
    const Vector3 p = carrier.getTransform().position;
    EXPECT_NEAR(p.z, 1.0f / 300.0f, 1e-6f);
    EXPECT_NEAR(p.x, 0.0f, 1e-6f);
}

TEST_F(CarrierUnitTest, CameraPitchClampsAndYawWraps)
{
    struct OrbitCase {
        float pitchInput, yawInput, pitch, yaw;
    };
    // Each case starts where the previous one ended.
    const OrbitCase cases[] = {
        {100.0f, 350.0f, 45.0f, 350.0f},
        {0.0f, 20.0f, 45.0f, 10.0f},
        {-100.0f, -30.0f, -10.0f, 340.0f},
        {5.0f, 740.0f, -5.0f, 0.0f},
        {0.0f, 0.0f, -5.0f, 0.0f}, // inputs are cleared by the update that applied them
        // Angles a turn-by-turn wrap could never bring down: 2^40 is 16 past a whole turn.
        {0.0f, 0x1p40f, -5.0f, 16.0f},
        {0.0f, -INFINITY, -5.0f, 0.0f},
        {0.0f, NAN, -5.0f, 0.0f},
        {0.0f, -0x1p40f, -5.0f, 344.0f},
    };
    for (const OrbitCase& c : cases) {
        carrier.setPitchInput(c.pitchInput);
        carrier.setYawInput(c.yawInput);
        carrier.update();
        EXPECT_EQ(carrier.getCameraAngles().x, c.pitch);
        EXPECT_EQ(carrier.getCameraAngles().y, c.yaw);
    }
}

TEST_F(CarrierUnitTest, CameraDirectionFollowsPitchAndYaw)
{
    carrier.update();
    Vector3 d = carrier.getCameraDirection();
    EXPECT_NEAR(d.z, -1.0f, 1e-6f);
    carrier.setYawInput(90.0f);
    carrier.update();
    d = carrier.getCameraDirection();
    EXPECT_NEAR(d.x, -1.0f, 1e-6f);
    EXPECT_NEAR(d.z, 0.0f, 1e-6f);
    carrier.setYawInput(-90.0f);
    carrier.setPitchInput(30.0f);
    carrier.update();
    d = carrier.getCameraDirection();
    EXPECT_NEAR(d.y, 0.5f, 1e-6f);
    EXPECT_NEAR(d.z, -std::sqrt(3.0f) / 2.0f, 1e-6f);
}

TEST_F(CarrierUnitTest, OrderArrivesOnFrame6000WithoutACapacityCap)
{
    carrier.setDecoyStock(16);
    carrier.setDecoyOrder(8);
    carrier.setAirDroneOrder(1);
    carrier.setOrderPending(true);
    for (int f = 1; f < 6000; f++) {
        carrier.update();
    }
    EXPECT_TRUE(carrier.isOrderPending());
    EXPECT_EQ(carrier.getDecoyStock(), 16);
    carrier.update();
    EXPECT_FALSE(carrier.isOrderPending());
    EXPECT_TRUE(carrier.isOrderDelivered());
    EXPECT_EQ(carrier.getDecoyStock(), 24);
    EXPECT_EQ(carrier.getAirDroneStock(), 5);
    EXPECT_EQ(carrier.getDecoyOrder(), 0);
    EXPECT_EQ(carrier.getOrderCost(), 0);
    carrier.clearOrderDelivered();
    EXPECT_FALSE(carrier.isOrderDelivered());
}

TEST_F(CarrierUnitTest, OrderCostFollowsEveryOrderCount)
{
    carrier.setAirDroneOrder(2);
    carrier.setEmpBombOrder(1);
    EXPECT_EQ(carrier.getOrderCost(), 10000);
    const int prices[] = {2500, 2500, 1000, 1500, 500, 5000};
    for (int kind = 0; kind < CargoKindCount; kind++) {
        CarrierUnit fresh;
        fresh.setOrder(kind, 3);
        EXPECT_EQ(fresh.getOrderCost(), 3 * prices[kind]) << kind;
    }
    carrier.setOrderPending(true);
    EXPECT_EQ(carrier.getOrderProgress(), 0.0f);
    EXPECT_FALSE(carrier.isOrderDelivered());
}

TEST_F(CarrierUnitTest, WeaponSlotsCycleInOrderForBothDroneKinds)
{
    const int cases[][2] = {
        {WeaponEmpty, WeaponCannon}, {WeaponCannon, WeaponMissiles}, {WeaponMissiles, WeaponDecoys},
        {WeaponDecoys, WeaponEmpBomb}, {WeaponEmpBomb, WeaponEmpty}, {9, WeaponEmpty}, {-1, WeaponEmpty},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        AirDroneUnit air;
        air.setWeaponSlot1(c[0]);
        air.setWeaponSlot2(c[0]);
        air.cycleWeaponSlot1();
        EXPECT_EQ(air.getWeaponSlot1(), c[1]);
        EXPECT_EQ(air.getWeaponSlot2(), c[0]);
        air.cycleWeaponSlot2();
        EXPECT_EQ(air.getWeaponSlot2(), c[1]);
        GndDroneUnit ground;
        ground.setWeaponSlot2(c[0]);
        ground.cycleWeaponSlot2();
        EXPECT_EQ(ground.getWeaponSlot2(), c[1]);
    }
}

} // namespace
