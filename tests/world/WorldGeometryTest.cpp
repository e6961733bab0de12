/*
 * Checks the sector grid's numbering and geometry, the answers given for unknown ids, the storing
 * of islands and the random choice of an island's sector. A World has no grid until
 * generateSectors runs, so tests that need one call it first. Ids count from 1 row by row, which
 * leaves 0 free to mean that nothing was found.
 */
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "core/Game.h"
#include "platform_testing.h"
#include "support/TestSupport.h"
#include "world/World.h"

using namespace vorel_game;

namespace {

class WorldGeometryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane_test::ensureWindow();
        game = std::make_shared<Game>();
        world = std::make_shared<World>(game);
    }

    // Declared before the world, so the fixture lets go of its game last.
    std::shared_ptr<Game> game;
    std::shared_ptr<World> world;
};

// N is the last column or row, sectorsPerSide - 1. With 5 per side, column 0 of row 4 is 4 * 5 + 1
// = 21, and column 4 of row 0 is 5.
struct GridCase {
    int worldSize;
    int sectorsPerSide;
    int team1Home; // sector id at column 0, row N
    int team2Home; // sector id at column N, row 0
};

TEST_F(WorldGeometryTest, GridIdsHomesAndBoundsPerWorldSize)
{
    const GridCase cases[] = {
        {0, 5, 21, 5}, {1, 9, 73, 9}, {2, 13, 157, 13}, {7, 5, 21, 5}, // an unknown size makes the small world
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.worldSize);
        // A new World for each case, so no grid carries over from the one before.
        World fresh(game);
        fresh.generateSectors(c.worldSize);
        const int n = c.sectorsPerSide - 1;
        const auto sectors = fresh.getSectors();
        ASSERT_EQ(sectors.size(), static_cast<std::size_t>(c.sectorsPerSide * c.sectorsPerSide));
        // Row by row from id 1, each with its 16 sub-sectors.
        for (std::size_t i = 0; i < sectors.size(); i++) {
            // With 5 per side, i = 6 is id 7, at column 1 of row 1.
            EXPECT_EQ(sectors[i].getId(), static_cast<int>(i) + 1);
            EXPECT_EQ(sectors[i].getColumn(), static_cast<int>(i) % c.sectorsPerSide);
            EXPECT_EQ(sectors[i].getRow(), static_cast<int>(i) / c.sectorsPerSide);
            EXPECT_EQ(sectors[i].getSubSectors().size(), 16u);
        }
        EXPECT_EQ(fresh.getSectorColumns(), c.sectorsPerSide);
        EXPECT_EQ(fresh.getSectorRows(), c.sectorsPerSide);
        EXPECT_EQ(fresh.getWorldMin().x, 0.0f);
        EXPECT_EQ(fresh.getWorldMin().y, 0.0f);
        // Sectors are 1024 units across, so the small world ends at 5120 on both axes.
        EXPECT_EQ(fresh.getWorldMax().x, c.sectorsPerSide * 1024.0f);
        EXPECT_EQ(fresh.getWorldMax().y, c.sectorsPerSide * 1024.0f);
        EXPECT_EQ(fresh.getHomeSector(c.worldSize, 1), c.team1Home);
        EXPECT_EQ(fresh.getHomeSector(c.worldSize, 2), c.team2Home);
        EXPECT_EQ(fresh.getHomeSector(c.worldSize, 0), 0);
        EXPECT_EQ(fresh.getSectorIdAt(0, n), c.team1Home);
        // One column past the edge must give 0 and not run on into the next row: with 5 per side,
        // plain arithmetic would give 6, a real sector.
        EXPECT_EQ(fresh.getSectorIdAt(n + 1, 0), 0);
    }
}

TEST_F(WorldGeometryTest, SubSectorIdsAndCentres)
{
    world->generateSectors(0);
    const int sector = world->getSectorIdAt(2, 3);
    // Column 2 of row 3 in a grid 5 wide: 3 * 5 + 2 + 1 = 18.
    ASSERT_EQ(sector, 18);
    struct CentreCase {
        int subSector, column, row;
        float x, y;
    };
    // The sector's corner is at (2048, 3072) and a sub-sector is 256 across. Sub-sector 6 is
    // column 1, row 1, so its centre is 2048 + 256 + 128 = 2432 by 3072 + 256 + 128 = 3456. Floats
    // hold these values exactly, hence the strict comparisons.
    const CentreCase cases[] = {
        {1, 0, 0, 2176.0f, 3200.0f},
        {6, 1, 1, 2432.0f, 3456.0f},
        {16, 3, 3, 2944.0f, 3968.0f},
        {8, 3, 1, 2944.0f, 3456.0f},
    };
    for (const CentreCase& c : cases) {
        SCOPED_TRACE(c.subSector);
        EXPECT_EQ(world->getSubSectorColumn(sector, c.subSector), c.column);
        EXPECT_EQ(world->getSubSectorRow(sector, c.subSector), c.row);
        const Vector2 centre = world->getSubSectorCentre(sector, c.subSector);
        EXPECT_EQ(centre.x, c.x);
        EXPECT_EQ(centre.y, c.y);
    }
    EXPECT_EQ(world->getSectorColumn(sector), 2);
    EXPECT_EQ(world->getSectorRow(sector), 3);
}

TEST_F(WorldGeometryTest, UnknownIdsGiveZeroOrDefaults)
{
    world->generateSectors(0);
    // A column or row of 0 is also a real position, so callers can't tell an unknown id from the
    // result alone.
    EXPECT_EQ(world->getSectorColumn(999), 0);
    EXPECT_EQ(world->getSectorRow(0), 0);
    // Sub-sector ids run from 1 to 16; 17 and 0 lie just outside.
    EXPECT_EQ(world->getSubSectorColumn(18, 17), 0);
    EXPECT_EQ(world->getSubSectorRow(18, 0), 0);
    EXPECT_EQ(world->getSubSectorColumn(999, 6), 0);
    EXPECT_EQ(world->pickFreeSubSector(999), 0);
    EXPECT_EQ(world->getSectorIdAt(-1, 0), 0);

    // An unknown id yields a default definition, whose kind is 1 rather than 0.
    const IslandDefinition missing = world->getIsland(42);
    EXPECT_EQ(missing.getId(), 0);
    EXPECT_EQ(missing.getIslandKind(), 1);
    EXPECT_EQ(missing.getName(), "");
    EXPECT_EQ(world->findHomeIsland(1), 0);

    // Team 0 gets the same group as team 2; team 1's is separate.
    EXPECT_EQ(world->getCarrierGroup(0), world->getCarrierGroup(2));
    EXPECT_NE(world->getCarrierGroup(1), world->getCarrierGroup(2));
}

TEST_F(WorldGeometryTest, IslandDefinitionStartsWithZeroedTexture)
{
    // Texture2D is a plain C struct that doesn't clear itself, so the definition has to zero it.
    // In raylib, id 0 stands for no texture.
    const IslandDefinition island;
    const Texture2D texture = island.getTexture();
    EXPECT_EQ(texture.id, 0u);
    EXPECT_EQ(texture.width, 0);
    EXPECT_EQ(texture.height, 0);
    EXPECT_EQ(texture.mipmaps, 0);
    EXPECT_EQ(texture.format, 0);
    EXPECT_EQ(island.getTeam(), 0);
    EXPECT_EQ(island.getIslandKind(), 1);
}

TEST_F(WorldGeometryTest, AddIslandKeepsTheFirstAndHomeIslandIsTheLowestId)
{
    IslandDefinition first;
    first.setId(3);
    first.setTeam(2);
    first.setName("first");
    // The copy keeps id 3 and team 2, so only the name tells which of the two was stored.
    IslandDefinition second = first;
    second.setName("second");
    IslandDefinition lower;
    lower.setId(1);
    lower.setTeam(2);
    world->addIsland(3, first);
    world->addIsland(3, second);
    // The lower id goes in last, so returning the first island added would give 3 and fail.
    world->addIsland(1, lower);
    EXPECT_EQ(world->getIsland(3).getName(), "first");
    EXPECT_EQ(world->findHomeIsland(2), 1);
    EXPECT_EQ(world->getIslands().size(), 2u);
}

TEST_F(WorldGeometryTest, PickIslandSectorCoversEverySectorButTheHomeCorners)
{
    for (int worldSize = 0; worldSize <= 2; worldSize++) {
        SCOPED_TRACE(worldSize);
        World fresh(game);
        fresh.generateSectors(worldSize);
        const int n = fresh.getSectorColumns() - 1;
        std::set<int> expected;
        for (const Sector& sector : fresh.getSectors()) {
            expected.insert(sector.getId());
        }
        // The two home corners drop out, ids 21 and 5 in the small world, leaving 23 of 25.
        expected.erase(fresh.getSectorIdAt(0, n));
        expected.erase(fresh.getSectorIdAt(n, 0));

        // The fixed seed makes the draws repeatable. The largest grid has 167 candidates, so 3000
        // draws average about 18 for each.
        platform_testing::seedRandom(7);
        std::set<int> picked;
        for (int i = 0; i < 3000; i++) {
            picked.insert(fresh.pickIslandSector(worldSize));
        }
        // Equality works both ways: no home corner was drawn, and no other sector was missed.
        EXPECT_EQ(picked, expected);
    }
    // Without a grid there is nothing to pick.
    EXPECT_EQ(world->pickIslandSector(0), 0);
}

} // namespace
