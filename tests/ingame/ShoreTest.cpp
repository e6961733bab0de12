#include <cmath>
#include <memory>

#include "ingame/IngameTestSupport.h"
#include "world/IslandTerrain.h"
#include "world/LandMap.h"

using namespace vorel_game;

namespace orvane_test {
namespace {

struct Side {
    const char* name;
    Vector2 normal; // out of the island, toward the side the carrier comes from
    float heading;  // degrees about +y (0 is -z, 90 is -x): 30 degrees off straight at the island
};

const Side sides[] = {
    {"West", Vector2{-1.0f, 0.0f}, 300.0f},
    {"East", Vector2{1.0f, 0.0f}, 60.0f},
    {"North", Vector2{0.0f, -1.0f}, 210.0f},
    {"South", Vector2{0.0f, 1.0f}, 330.0f},
};

class ShoreTest : public IngameTest, public ::testing::WithParamInterface<Side> {};

// The player's carrier at full speed, put 15 units off the biggest island of a generated world and
// sailed at it, as the in-game screen runs it.
TEST_P(ShoreTest, AtFullSpeedTheCarrierStopsAtTheShoreAndKeepsSlidingAlongIt)
{
    const Side& side = GetParam();
    generateWorld();
    ingame->onEnter();
    const IslandDefinition island = biggestIsland();
    ASSERT_NE(island.getTerrain(), nullptr);
    const Vector3 point = island.getPosition();
    const float off = island.getTerrain()->getHalfExtent().x + 15.0f;

    setKey(KEY_W, true);
    frames(160);
    const float fullSpeed = playerCarrier().getSpeed();
    CarrierUnit carrier = playerCarrier();
    ModelTransform transform = carrier.getTransform();
    transform.position = Vector3{point.x + side.normal.x * off, 0.0f, point.z + side.normal.y * off};
    const float half = side.heading * 0.5f * DEG2RAD;
    transform.rotation = Quaternion{0.0f, std::sin(half), 0.0f, std::cos(half)};
    carrier.setTransform(transform);
    setPlayerCarrier(carrier);

    const std::shared_ptr<const LandMap> land = world()->getLand();
    int aground = 0;
    for (int f = 0; f < 300; f++) {
        const Vector3 before = playerCarrier().getTransform().position;
        frame();
        const Vector3 after = playerCarrier().getTransform().position;
        ASSERT_FALSE(land->isLand(Vector2{after.x, after.z})) << "on land at frame " << f;
        EXPECT_FLOAT_EQ(playerCarrier().getSpeed(), fullSpeed) << "frame " << f;
        // Against the coast only the part of the move along it is left, never nothing.
        const float moved = std::hypot(after.x - before.x, after.z - before.z);
        EXPECT_GE(moved, fullSpeed * 0.5f - 1e-3f) << "stuck at frame " << f;
        aground += moved < fullSpeed - 1e-3f ? 1 : 0;
    }
    EXPECT_GT(aground, 100) << "ran aground and slid";
}

INSTANTIATE_TEST_SUITE_P(EachSide, ShoreTest, ::testing::ValuesIn(sides), CaseName());

} // namespace
} // namespace orvane_test
