#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Game.h"
#include "platform_testing.h"
#include "support/TestSupport.h"
#include "world/CarrierGroup.h"
#include "world/CarrierUnit.h"
#include "world/IslandTerrain.h"
#include "world/LandMap.h"
#include "world/World.h"

using namespace vorel_game;

namespace {

const Vector3 smallIsland{64.0f, -4.0f, 64.0f};
// Sample spacing of a 9 x 9 image on the small island's mesh.
const float spacing = 64.0f / 9.0f;
const float halfExtent = 4.0f * spacing;

// A 9 x 9 height image, black but for the given pixels at the given grey.
std::shared_ptr<const IslandTerrain> terrainOf(const std::vector<std::pair<int, int>>& bright, unsigned char grey)
{
    Image image = GenImageColor(9, 9, BLACK);
    for (const auto& pixel : bright) {
        ImageDrawPixel(&image, pixel.first, pixel.second, Color{grey, grey, grey, 255});
    }
    auto terrain = std::make_shared<const IslandTerrain>(image, smallIsland);
    UnloadImage(image);
    return terrain;
}

// Samples 2..6 on both axes at full height: land is a square of about 3 spacings each side of
// the centre (the slope from the last black sample crosses the sea within a hair of it).
std::shared_ptr<const IslandTerrain> plateau()
{
    std::vector<std::pair<int, int>> bright;
    for (int j = 2; j <= 6; j++) {
        for (int i = 2; i <= 6; i++) {
            bright.emplace_back(i, j);
        }
    }
    return terrainOf(bright, 255);
}

const float plateauHalf = 3.0f * spacing;

class LandTest : public ::testing::Test {
protected:
    void SetUp() override { orvane_test::ensureWindow(); }
};

TEST_F(LandTest, TheGroundIsTheImageTurnedOverAsThePlacedModelShowsIt)
{
    // The placement reflects the mesh through its origin: sample (i, j) lies half an extent minus
    // i and j spacings from the map point, and the grey stands up, 4 units at white.
    const auto terrain = terrainOf({{1, 2}}, 255);
    EXPECT_FLOAT_EQ(terrain->getHalfExtent().x, halfExtent);
    EXPECT_FLOAT_EQ(terrain->getHalfExtent().y, halfExtent);
    EXPECT_NEAR(terrain->heightAt(Vector2{halfExtent - spacing, halfExtent - 2.0f * spacing}), 4.0f, 1e-4f);
    EXPECT_NEAR(terrain->heightAt(Vector2{-(halfExtent - spacing), -(halfExtent - 2.0f * spacing)}), 0.0f, 1e-4f);
    // Halfway to a black neighbour along either axis: half the height.
    EXPECT_NEAR(terrain->heightAt(Vector2{halfExtent - 1.5f * spacing, halfExtent - 2.0f * spacing}), 2.0f, 1e-4f);
    EXPECT_NEAR(terrain->heightAt(Vector2{halfExtent - spacing, halfExtent - 2.5f * spacing}), 2.0f, 1e-4f);
    // Off the footprint there is no ground.
    EXPECT_EQ(terrain->heightAt(Vector2{halfExtent + 0.01f, 0.0f}), 0.0f);

    const ModelTransform placed = terrain->placedAt(Vector2{1000.0f, 2000.0f});
    EXPECT_FLOAT_EQ(placed.position.x, 1000.0f + halfExtent);
    EXPECT_FLOAT_EQ(placed.position.z, 2000.0f + halfExtent);
    EXPECT_EQ(placed.position.y, 0.0f);
    EXPECT_EQ(placed.rotation.w, 0.0f) << "the island's all-zero rotation stays";
    EXPECT_EQ(placed.scale.y, 1.0f);
}

TEST_F(LandTest, EachCellIsReadOnTheMeshsTwoTriangles)
{
    // The mesh cuts a cell from (i, j + 1) to (i + 1, j): with only (i + 1, j + 1) bright the
    // triangle holding (i, j) is flat black, and the cell's centre is on that diagonal.
    const auto terrain = terrainOf({{5, 5}}, 255);
    const auto at = [&](float u, float v) {
        return terrain->heightAt(Vector2{halfExtent - u * spacing, halfExtent - v * spacing});
    };
    EXPECT_NEAR(at(4.3f, 4.6f), 0.0f, 1e-4f);
    EXPECT_NEAR(at(4.5f, 4.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(at(4.75f, 4.75f), 2.0f, 1e-4f);
}

TEST_F(LandTest, TheLandMapNamesTheHighestIslandAndNothingAtSea)
{
    LandMap land;
    EXPECT_EQ(land.islandAt(Vector2{0.0f, 0.0f}), -1) << "an empty world is all sea";
    land.add(4, Vector2{100.0f, 100.0f}, plateau());
    // A peak on the plateau's slope, where the plateau stands at half its height.
    const Vector2 peak{100.0f - 2.5f * spacing, 100.0f};
    land.add(7, peak, terrainOf({{4, 4}}, 255));
    land.add(9, Vector2{500.0f, 500.0f}, nullptr);

    EXPECT_EQ(land.islandAt(Vector2{100.0f, 100.0f}), 4);
    EXPECT_EQ(land.islandAt(peak), 7) << "where both stand, the higher one";
    EXPECT_EQ(land.islandAt(Vector2{peak.x + 0.5f * spacing, 100.0f}), 4);
    EXPECT_EQ(land.islandAt(Vector2{100.0f + plateauHalf + 1.0f, 100.0f - 10.0f}), -1) << "a black sample is sea";
    EXPECT_FALSE(land.isLand(Vector2{500.0f, 500.0f})) << "an island without ground is no land";
    EXPECT_FALSE(land.isLand(Vector2{NAN, 100.0f}));

    // Ground at the sea tiles' height or below is under water.
    LandMap shallow;
    shallow.add(1, Vector2{0.0f, 0.0f}, terrainOf({{4, 4}}, 1));
    EXPECT_FALSE(shallow.isLand(Vector2{0.0f, 0.0f}));
    shallow.add(2, Vector2{0.0f, 0.0f}, terrainOf({{4, 4}}, 2));
    EXPECT_EQ(shallow.islandAt(Vector2{0.0f, 0.0f}), 2);

    Image tiny = GenImageColor(1, 1, WHITE);
    const IslandTerrain none(tiny, smallIsland);
    UnloadImage(tiny);
    EXPECT_EQ(none.heightAt(Vector2{0.0f, 0.0f}), 0.0f);
}

// A carrier at full speed on a heading (degrees 0..360 about +y: 0 is -z, 90 is -x, 270 is +x),
// with the plateau's land.
class AgroundTest : public LandTest {
protected:
    void SetUp() override
    {
        LandTest::SetUp();
        land = std::make_shared<LandMap>();
        land->add(1, Vector2{0.0f, 0.0f}, plateau());
        carrier.setLand(land);
        // Up to full speed far out at sea first.
        place(Vector2{1000.0f, 1000.0f}, 0.0f);
        platform_testing::scriptKey(KEY_W, true);
        platform_testing::pollInput();
        for (int i = 0; i < 150; i++) {
            carrier.handleInput();
            carrier.update();
        }
        platform_testing::scriptKey(KEY_W, false);
        platform_testing::pollInput();
        fullSpeed = carrier.getSpeed();
    }

    void place(Vector2 at, float heading)
    {
        ModelTransform transform;
        transform.position = Vector3{at.x, 0.0f, at.y};
        const float half = heading * 0.5f * DEG2RAD;
        transform.rotation = Quaternion{0.0f, std::sin(half), 0.0f, std::cos(half)};
        transform.scale = Vector3{1.0f, 1.0f, 1.0f};
        carrier.setTransform(transform);
    }

    Vector2 position() const
    {
        const Vector3 p = carrier.getTransform().position;
        return Vector2{p.x, p.z};
    }

    std::shared_ptr<LandMap> land;
    CarrierUnit carrier;
    float fullSpeed = 0.0f;
};

struct Approach {
    const char* name;
    Vector2 start;
    float heading;
    Vector2 shoreNormal; // out of the land, on the side the carrier comes from
};

const float reach = plateauHalf + 10.0f;

// Each side, 30 degrees off straight at the coast, so the carrier meets the shore and slides the
// length of it.
const Approach approaches[] = {
    {"FromTheWest", Vector2{-reach, 15.0f}, 300.0f, Vector2{-1.0f, 0.0f}},
    {"FromTheEast", Vector2{reach, 15.0f}, 60.0f, Vector2{1.0f, 0.0f}},
    {"FromTheNorth", Vector2{-15.0f, -reach}, 210.0f, Vector2{0.0f, -1.0f}},
    {"FromTheSouth", Vector2{-15.0f, reach}, 330.0f, Vector2{0.0f, 1.0f}},
};

TEST_F(AgroundTest, AtEachShoreTheCarrierStopsGoingInAndSlidesAlongAtItsOwnSpeed)
{
    for (const Approach& approach : approaches) {
        SCOPED_TRACE(approach.name);
        place(approach.start, approach.heading);
        const float along = fullSpeed * std::sin(30.0f * DEG2RAD);
        int sliding = 0;
        for (int frame = 0; frame < 200; frame++) {
            const Vector2 before = position();
            carrier.update();
            const Vector2 after = position();
            ASSERT_FALSE(land->isLand(after)) << "on land at frame " << frame;
            EXPECT_FLOAT_EQ(carrier.getSpeed(), fullSpeed) << "running aground keeps the speed";
            const float inward =
                -((after.x - before.x) * approach.shoreNormal.x + (after.y - before.y) * approach.shoreNormal.y);
            const float sideways = std::fabs((after.x - before.x) * approach.shoreNormal.y -
                                             (after.y - before.y) * approach.shoreNormal.x);
            // Along the straight part of the coast; at a corner the mesh's diagonal cuts it short.
            const float alongCoast =
                std::fabs(after.x * approach.shoreNormal.y) + std::fabs(after.y * approach.shoreNormal.x);
            if (inward == 0.0f && alongCoast < 2.0f * spacing) {
                // Against the shore: the whole along-shore part of the move, none into the land.
                EXPECT_NEAR(sideways, along, 1e-4f) << "frame " << frame;
                const float out = after.x * approach.shoreNormal.x + after.y * approach.shoreNormal.y;
                EXPECT_NEAR(out, plateauHalf, 0.6f) << "stopped at the shore";
                sliding++;
            }
        }
        EXPECT_GT(sliding, 50) << "slid along the coast";
        // Past the corner it is free again and sails on beyond the island.
        const Vector2 end = position();
        EXPECT_GT(std::fabs(end.x * approach.shoreNormal.y) + std::fabs(end.y * approach.shoreNormal.x), plateauHalf);
    }
}

TEST_F(AgroundTest, StraightAtTheCoastItStopsThereWithItsSpeedKept)
{
    place(Vector2{-reach, 0.0f}, 270.0f);
    for (int frame = 0; frame < 100; frame++) {
        carrier.update();
    }
    EXPECT_NEAR(position().x, -plateauHalf, 0.6f);
    EXPECT_FLOAT_EQ(position().y, 0.0f);
    EXPECT_FLOAT_EQ(carrier.getSpeed(), fullSpeed);
    EXPECT_FALSE(land->isLand(position()));
}

TEST_F(AgroundTest, ACarrierPutOnLandSailsOffItAndWithoutLandNothingStopsIt)
{
    place(Vector2{0.0f, 0.0f}, 270.0f);
    for (int frame = 0; frame < 100; frame++) {
        carrier.update();
    }
    EXPECT_NEAR(position().x, 100.0f * fullSpeed, 1e-3f) << "moved freely off the land";
    EXPECT_FALSE(land->isLand(position()));

    carrier.setLand(nullptr);
    place(Vector2{-reach, 0.0f}, 270.0f);
    for (int frame = 0; frame < 100; frame++) {
        carrier.update();
    }
    EXPECT_NEAR(position().x, -reach + 100.0f * fullSpeed, 1e-3f);
}

// What the carrier's sounds follow: held while a move into land is dropped, from the frame it
// meets the shore until it has slid past the corner; never at rest, nor on land.
TEST_F(AgroundTest, TheShoreHoldsTheCarrierWhileItDropsAMoveIntoLand)
{
    const Approach& west = approaches[0];
    place(west.start, west.heading);
    int firstHeld = -1;
    int lastHeld = -1;
    for (int frame = 0; frame < 200; frame++) {
        const Vector2 before = position();
        carrier.update();
        const Vector2 after = position();
        const bool cut = std::fabs(after.x - before.x) < fullSpeed * std::sin(60.0f * DEG2RAD) - 1e-4f;
        EXPECT_EQ(carrier.isHeldByShore(), cut) << "frame " << frame;
        if (carrier.isHeldByShore()) {
            firstHeld = firstHeld < 0 ? frame : firstHeld;
            lastHeld = frame;
        }
    }
    EXPECT_GT(firstHeld, 0) << "free before it meets the shore";
    EXPECT_GT(lastHeld - firstHeld, 50) << "held while it slides along the coast";
    EXPECT_LT(lastHeld, 199) << "free again past the corner";

    place(Vector2{-reach, 0.0f}, 270.0f);
    for (int frame = 0; frame < 100; frame++) {
        carrier.update();
    }
    EXPECT_TRUE(carrier.isHeldByShore()) << "straight at the coast";
    platform_testing::scriptKey(KEY_S, true);
    platform_testing::pollInput();
    while (carrier.getSpeed() > 0.0f) {
        carrier.handleInput();
        carrier.update();
    }
    platform_testing::scriptKey(KEY_S, false);
    platform_testing::pollInput();
    carrier.update();
    EXPECT_FALSE(carrier.isHeldByShore()) << "stopped or backing off";

    place(Vector2{0.0f, 0.0f}, 270.0f);
    carrier.update();
    EXPECT_FALSE(carrier.isHeldByShore()) << "put on land";
}

// The worst home island for a start: land over its whole footprint, in a sub-sector drawn as the
// generation draws it.
void addHomeIsland(World& world, unsigned int id, int team, int kind)
{
    const int sectorId = world.getHomeSector(0, team);
    const int subSectorId = world.pickFreeSubSector(sectorId);
    Image image = GenImageColor(64, 64, WHITE);
    const auto terrain = std::make_shared<const IslandTerrain>(image, IslandTerrain::meshSize(kind));
    UnloadImage(image);
    IslandDefinition island;
    island.setId(id);
    island.setTeam(team);
    island.setIslandKind(kind);
    island.setSectorId(sectorId);
    island.setSubSectorId(subSectorId);
    Scene3DModel model;
    model.setTransform(terrain->placedAt(world.getSubSectorCentre(sectorId, subSectorId)));
    island.setModel(model);
    island.setTerrain(terrain);
    world.addIsland(id, island);
}

TEST_F(LandTest, OverTwoHundredSeedsEveryCarrierStartsAtSeaAtASubSectorCentreOfItsHomeSector)
{
    const auto game = std::make_shared<Game>();
    for (int kind = 0; kind < 3; kind++) {
        for (unsigned int seed = 1; seed <= 200; seed++) {
            SCOPED_TRACE("kind " + std::to_string(kind) + ", seed " + std::to_string(seed));
            World world(game);
            world.generateSectors(0);
            platform_testing::seedRandom(seed);
            addHomeIsland(world, 0, 1, kind);
            addHomeIsland(world, 1, 2, kind);
            for (int team = 1; team <= 2; team++) {
                world.createCarrierGroup(team);
                const Vector3 start = world.getCarrierGroup(team)->getCarrier().getTransform().position;
                ASSERT_FALSE(world.getLand()->isLand(Vector2{start.x, start.z})) << "team " << team;
                const int sectorId = world.getHomeSector(0, team);
                bool atACentre = false;
                for (int subSector = 1; subSector <= 16; subSector++) {
                    const Vector2 centre = world.getSubSectorCentre(sectorId, subSector);
                    atACentre = atACentre || (centre.x == start.x && centre.y == start.z);
                }
                EXPECT_TRUE(atACentre) << "team " << team << " at " << start.x << ", " << start.z;
            }
        }
    }
}

} // namespace
