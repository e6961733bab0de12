#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "core/Degrees.h"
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

// A new carrier sails with every hold within its capacity, may order up to each capacity, owes
// nothing, is whole, and carries its orbit camera above the deck.
TEST_F(CarrierUnitTest, ANewCarrierIsReadyToSail)
{
    for (int kind = 0; kind < CargoKindCount; kind++) {
        SCOPED_TRACE(kind);
        EXPECT_GT(carrier.getStock(kind), 0);
        EXPECT_LE(carrier.getStock(kind), carrier.getCapacity(kind));
        EXPECT_EQ(carrier.getOrder(kind), 0);
        EXPECT_EQ(carrier.getOrderLimit(kind), carrier.getCapacity(kind));
    }
    EXPECT_GT(carrier.getFunds(), 0);
    EXPECT_EQ(carrier.getOrderCost(), 0);
    EXPECT_FALSE(carrier.isOrderPending());
    EXPECT_EQ(carrier.getIntegrity(), carrier.getMaxIntegrity());
    EXPECT_GT(carrier.getCameraOffset().y, 0.0f);
}

// The carrier's heading in degrees, [0, 360), from its rotation about +y.
float headingOf(const CarrierUnit& unit)
{
    const Quaternion q = unit.getTransform().rotation;
    return wrapDegrees(2.0f * std::atan2(q.y, q.w) * RAD2DEG);
}

const float maxTurnRate = 1.0f / 12.0f;

// What holding one turn key for a while and then letting go does, frame by frame.
struct TurnRecord {
    std::vector<float> rate, effective, heading;
};

TurnRecord recordTurn(const ModelTransform& start, int key, int heldFrames, int releasedFrames)
{
    CarrierUnit unit;
    unit.setTransform(start);
    TurnRecord record;
    platform_testing::scriptKey(key, true);
    platform_testing::pollInput();
    for (int f = 0; f < heldFrames + releasedFrames; f++) {
        if (f == heldFrames) {
            platform_testing::scriptKey(key, false);
            platform_testing::pollInput();
        }
        unit.handleInput();
        unit.update();
        record.rate.push_back(unit.getTurnRate());
        record.effective.push_back(unit.getEffectiveTurnRate());
        record.heading.push_back(headingOf(unit));
    }
    return record;
}

// Holding A or D: the rate rises steadily to its cap and stays there; the carrier only turns once
// the rate is past a small dead zone; A turns it left (the heading grows), D right, as mirror
// images. Let go, the rate falls back to exactly zero without overshooting, and stays there.
TEST_F(CarrierUnitTest, TurnRateRisesToItsCapPastADeadZoneAndReturnsToZero)
{
    const int held = 600;
    const int released = 1500;
    const TurnRecord left = recordTurn(carrier.getTransform(), KEY_A, held, released);
    const TurnRecord right = recordTurn(carrier.getTransform(), KEY_D, held, released);

    float deadZone = 0.0f; // the largest rate that still left the carrier where it was
    bool capped = false;
    for (int f = 0; f < held; f++) {
        SCOPED_TRACE(f);
        const float rate = left.rate[f];
        ASSERT_GT(rate, 0.0f);
        ASSERT_LE(rate, maxTurnRate);
        if (f > 0) {
            ASSERT_GE(rate, left.rate[f - 1]);
            ASSERT_TRUE(rate > left.rate[f - 1] || rate == maxTurnRate) << "the rise stalls below the cap";
        }
        capped = capped || rate == maxTurnRate;
        ASSERT_TRUE(left.effective[f] == 0.0f || left.effective[f] == rate);
        if (left.effective[f] == 0.0f) {
            ASSERT_EQ(left.heading[f], 0.0f) << "turning inside the dead zone";
            deadZone = rate;
        } else {
            ASSERT_GT(rate, deadZone) << "a rate inside the dead zone turns";
            ASSERT_GT(left.heading[f], f > 0 ? left.heading[f - 1] : 0.0f);
        }
        ASSERT_EQ(right.rate[f], -rate);
        ASSERT_EQ(right.effective[f], -left.effective[f]);
        // Mirror images up to float rounding, which near 360 is coarser than near 0.
        const float mirrored = left.heading[f] == 0.0f ? 0.0f : 360.0f - left.heading[f];
        ASSERT_NEAR(right.heading[f], mirrored, 1e-3f * left.heading[f] + 1e-3f) << "A and D are no mirror images";
    }
    EXPECT_TRUE(capped);
    EXPECT_GT(deadZone, 0.0f);
    EXPECT_LT(deadZone, maxTurnRate);
    EXPECT_NE(left.effective[held - 1], 0.0f);

    bool settled = false;
    for (int f = held; f < held + released; f++) {
        SCOPED_TRACE(f);
        ASSERT_LE(left.rate[f], left.rate[f - 1]);
        ASSERT_GE(left.rate[f], 0.0f);
        ASSERT_EQ(right.rate[f], -left.rate[f]);
        if (settled) {
            ASSERT_EQ(left.rate[f], 0.0f);
        }
        settled = left.rate[f] == 0.0f;
        if (left.rate[f] <= deadZone) {
            ASSERT_EQ(left.effective[f], 0.0f) << "a released key leaves the carrier creeping round";
        }
    }
    EXPECT_TRUE(settled);
}

TEST_F(CarrierUnitTest, DWinsWhenBothTurnKeysAreHeld)
{
    hold(KEY_A, true);
    hold(KEY_D, true);
    frame();
    EXPECT_LT(carrier.getTurnRate(), 0.0f);
}

// W: the speed rises steadily to its cap and is kept without drag once W is let go; S brings it
// down through zero to the same speed backwards. Heading 0 sails along -z.
TEST_F(CarrierUnitTest, SpeedRisesToACapBothWaysAndKeepsWithoutDrag)
{
    for (const int key : {KEY_W, KEY_S}) {
        SCOPED_TRACE(key);
        const float sign = key == KEY_W ? 1.0f : -1.0f;
        hold(key, true);
        float before = carrier.getSpeed();
        bool capped = false;
        for (int f = 0; f < 1000 && !capped; f++) {
            frame();
            ASSERT_GT(sign * carrier.getSpeed(), sign * before) << f;
            before = carrier.getSpeed();
            capped = carrier.getSpeedRatio() == sign;
        }
        ASSERT_TRUE(capped);
        frame();
        EXPECT_EQ(carrier.getSpeedRatio(), sign);
        hold(key, false);
        const float speed = carrier.getSpeed();
        const Vector3 at = carrier.getTransform().position;
        for (int f = 0; f < 100; f++) {
            frame();
        }
        EXPECT_EQ(carrier.getSpeed(), speed);
        EXPECT_NEAR(carrier.getTransform().position.z, at.z - 100.0f * speed, 1e-3f);
        EXPECT_EQ(carrier.getTransform().position.x, at.x);
    }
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

// A pending order's progress climbs steadily while nothing arrives; once it passes 100 the whole
// order is in the hold, beyond capacity if need be, and the order book is empty again.
TEST_F(CarrierUnitTest, AnOrderArrivesWholeWhenItsProgressPasses100)
{
    carrier.setDecoyStock(16);
    carrier.setDecoyOrder(8);
    carrier.setAirDroneOrder(1);
    carrier.setOrderPending(true);
    float progress = carrier.getOrderProgress();
    int frames = 0;
    while (carrier.isOrderPending() && frames < 100000) {
        EXPECT_EQ(carrier.getDecoyStock(), 16);
        ASSERT_FALSE(carrier.isOrderDelivered());
        carrier.update();
        frames++;
        if (carrier.isOrderPending()) {
            ASSERT_GT(carrier.getOrderProgress(), progress);
            ASSERT_LE(carrier.getOrderProgress(), 100.0f);
            progress = carrier.getOrderProgress();
        }
    }
    ASSERT_FALSE(carrier.isOrderPending());
    EXPECT_GT(carrier.getOrderProgress(), 100.0f);
    // Not within a second of play: it is a voyage.
    EXPECT_GT(frames, 60);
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
        {WeaponEmpty, WeaponCannon},
        {WeaponCannon, WeaponMissiles},
        {WeaponMissiles, WeaponDecoys},
        {WeaponDecoys, WeaponEmpBomb},
        {WeaponEmpBomb, WeaponEmpty},
        {9, WeaponEmpty},
        {-1, WeaponEmpty},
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
