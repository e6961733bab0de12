/*
 * Runs the world generation screen frame by frame and checks what it leaves behind: its counter
 * and drawing, the island images and sector map on disk, and the islands, units and ids of the
 * world in the game. The fixture moves the process into a scratch folder before it builds the
 * game, so relative paths such as "world/island_0.png" land there. Most cases go through one
 * helper that sets size and team, enters the screen and updates it until the game is in-game, then
 * they read the world from the game. Reproducibility is checked by comparing whole files byte for
 * byte between runs with equal and different seeds.
 */
#include <GL/gl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Game.h"
#include "core/GameState.h"
#include "platform_testing.h"
#include "screens/GenerateWorldGameStateHandler.h"
#include "support/TestSupport.h"
#include "world/UnitKind.h"
#include "world/UnitState.h"
#include "world/Weapon.h"
#include "world/World.h"

using namespace vorel_game;
namespace fs = std::filesystem;

namespace {

// The colours expected in the sector map; team 0 stands for islands that belong to neither side.
const Color team0Colour{0, 228, 48, 255};
const Color team1Colour{0, 121, 241, 255};
const Color team2Colour{255, 161, 0, 255};

// Reads in binary so that two files compare by their exact bytes. A file that cannot be opened
// gives an empty string, not an error.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the screen in an initialised game, in a scratch folder of its own (with the run folder's
// art linked in), so that the files it writes are this test's alone.
class GenerateWorldTest : public ::testing::Test {
protected:
    // The order matters: the run folder is noted before the process leaves it, and the scratch
    // folder is complete and current before the game is initialised, because the art and the world
    // files are found by relative path.
    void SetUp() override
    {
        orvane_test::ensureWindow();
        runFolder = fs::current_path();
        // Process id and test name together keep test processes running side by side out of each
        // other's files.
        scratch = fs::temp_directory_path() / ("orvane_generate_" + std::to_string(getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by an earlier process with the same id would make the symlink calls below
        // throw.
        fs::remove_all(scratch);
        fs::create_directories(scratch / "world");
        for (const char* art : {"images", "meshes", "fonts", "icon"}) {
            fs::create_directory_symlink(runFolder / art, scratch / art);
        }
        fs::current_path(scratch);
        game = std::make_shared<Game>();
        game->init();
        screen = std::make_shared<GenerateWorldGameStateHandler>(game);
    }

    // Undoes the setup in reverse: the screen goes before the game it was built on, and the
    // process leaves the scratch folder before it is deleted. Removing the folder takes away the
    // links to the art, not the art itself.
    void TearDown() override
    {
        screen.reset();
        game->shutdown();
        game.reset();
        fs::current_path(runFolder);
        fs::remove_all(scratch);
    }

    // Enters the screen and updates it until it enters the in-game screen; the number of updates.
    int generate(int worldSize, int team = 1)
    {
        // The loop below stops as soon as the game is in-game, so a second call in one test would
        // otherwise return 0 without generating anything.
        if (game->getCurrentState() == GameStateIngame) {
            game->changeState(GameStateTitle);
        }
        game->setWorldSize(worldSize);
        game->setTeam(team);
        screen->onEnter();
        int updates = 0;
        // The largest world takes 32 + 7 = 39 updates; the cap of 100 turns a generation that
        // never ends into a failed expectation instead of a hang.
        while (game->getCurrentState() != GameStateIngame && updates < 100) {
            screen->update();
            updates++;
        }
        return updates;
    }

    // The returned pointer keeps the world alive while the caller holds it; it is null when the
    // game has no world.
    std::shared_ptr<World> world() const { return game->getWorld().lock(); }

    fs::path runFolder;
    fs::path scratch;
    std::shared_ptr<Game> game;
    std::shared_ptr<GenerateWorldGameStateHandler> screen;
};

TEST_F(GenerateWorldTest, TakesTargetPlusSevenFramesPerWorldSize)
{
    // Pairs of world size and island count. Size 5 is outside the three known sizes and gives the
    // 16 islands of size 0.
    const int cases[][2] = {{0, 16}, {1, 24}, {2, 32}, {5, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        // For size 0 this is 16 + 7 = 23 updates, counting the one that enters the in-game screen.
        EXPECT_EQ(generate(c[0]), c[1] + 7);
        EXPECT_EQ(screen->getIslandTarget(), c[1]);
        EXPECT_EQ(world()->getIslands().size(), static_cast<std::size_t>(c[1]));
    }
}

TEST_F(GenerateWorldTest, CounterShowsIslandsMadeAndStaysAtTheTarget)
{
    game->setWorldSize(0);
    screen->onEnter();
    EXPECT_FALSE(IsCursorHidden());
    EXPECT_EQ(screen->getCounterText(), "00/16");
    std::vector<std::string> texts;
    // Stops one short of the 23 updates a small world takes, so the last state before the change
    // of screen can be looked at.
    for (int update = 1; update <= 22; update++) {
        screen->update();
        texts.push_back(screen->getCounterText());
    }
    EXPECT_EQ(texts[0], "01/16");
    EXPECT_EQ(texts[1], "02/16");
    EXPECT_EQ(texts[2], "03/16");
    EXPECT_EQ(texts[15], "16/16");
    // Index 15 is the 16th update, which makes the last island; the updates after it must not push
    // the count past the target.
    for (std::size_t i = 15; i < texts.size(); i++) {
        EXPECT_EQ(texts[i], "16/16") << i;
    }
    // Being done and leaving the screen are separate steps: after update 22 the screen reports
    // done, and only update 23 changes the state.
    EXPECT_TRUE(screen->isDone());
    EXPECT_NE(game->getCurrentState(), GameStateIngame);
    screen->update();
    EXPECT_EQ(game->getCurrentState(), GameStateIngame);
    // The test built this screen itself, so it also calls the exit itself; entering showed the
    // cursor and leaving hides it again.
    screen->onExit();
    EXPECT_TRUE(IsCursorHidden());
}

TEST_F(GenerateWorldTest, DrawsTheTitleAndTheCounter)
{
    game->setWorldSize(0);
    screen->onEnter();
    RenderTexture2D target = LoadRenderTexture(64, 64);
    BeginTextureMode(target);
    // The target is not cleared first, so the background check below also requires the screen to
    // paint its own background.
    screen->draw();
    EndTextureMode();
    Image drawn = platform_testing::readRenderTexture(target);
    // Text only in the two lines; everything else the background.
    int title = 0;
    int counter = 0;
    for (int y = 0; y < 64; y++) {
        for (int x = 0; x < 64; x++) {
            const Color p = orvane_test::pixelAt(drawn, x, y);
            // The title belongs in rows 2 to 7 and the counter in rows 8 to 13. Only exact text
            // colours count, so blended edge pixels are passed over.
            title += orvane_test::sameColor(p, Color{205, 127, 50, 255}) && y >= 2 && y < 8 ? 1 : 0;
            counter += orvane_test::sameColor(p, Color{227, 207, 87, 255}) && y >= 8 && y < 14 ? 1 : 0;
            if (y < 2 || y >= 14) {
                ASSERT_TRUE(orvane_test::sameColor(p, Color{32, 32, 32, 255})) << x << "," << y;
            }
        }
    }
    EXPECT_GT(title, 0);
    EXPECT_GT(counter, 0);
    UnloadImage(drawn);
    UnloadRenderTexture(target);
}

TEST_F(GenerateWorldTest, NamePoolRestartsWithEveryWorld)
{
    generate(2);
    const auto islands = world()->getIslands();
    ASSERT_EQ(islands.size(), 32u);
    EXPECT_EQ(islands.at(0).getName(), "Hastel");
    EXPECT_EQ(islands.at(1).getName(), "Trilza");
    EXPECT_EQ(islands.at(2).getName(), "Sharo");
    // Names come round again within a large world, and not in the same order: Hastel is at 0 and
    // 17, but Trilza at 1 and 22.
    EXPECT_EQ(islands.at(17).getName(), "Hastel");
    EXPECT_EQ(islands.at(22).getName(), "Trilza");
    EXPECT_EQ(islands.at(31).getName(), "Asnah");
    // The first two islands are the home islands of teams 1 and 2; island 17 belongs to neither.
    EXPECT_EQ(islands.at(0).getTeam(), 1);
    EXPECT_EQ(islands.at(1).getTeam(), 2);
    EXPECT_EQ(islands.at(17).getTeam(), 0);

    generate(0);
    // A pool that carried on from the 32 names already used would not have to begin with Hastel
    // again.
    EXPECT_EQ(world()->getIsland(0).getName(), "Hastel");
    EXPECT_EQ(world()->getIsland(15).getName(), "Yuunt");
}

TEST_F(GenerateWorldTest, WritesIslandImagesSizedByKindAndTheSectorMap)
{
    generate(0);
    const auto islands = world()->getIslands();
    ASSERT_EQ(islands.size(), 16u);
    const int sides[] = {64, 128, 256};
    for (const auto& entry : islands) {
        const IslandDefinition& island = entry.second;
        SCOPED_TRACE(island.getId());
        // These two checks must stop the test on failure, as the kind is used as an index into the
        // three sides below.
        ASSERT_GE(island.getIslandKind(), 0);
        ASSERT_LE(island.getIslandKind(), 2);
        Image file = LoadImage(("world/island_" + std::to_string(island.getId()) + ".png").c_str());
        EXPECT_EQ(file.width, sides[island.getIslandKind()]);
        EXPECT_EQ(file.height, sides[island.getIslandKind()]);
        EXPECT_EQ(island.getTexture().width, sides[island.getIslandKind()]);
        UnloadImage(file);
    }
    EXPECT_EQ(islands.at(0).getIslandKind(), 0);
    EXPECT_EQ(islands.at(1).getIslandKind(), 0);
    // Ids run from 0 to 15, so a file numbered 16 would mean one island too many.
    EXPECT_FALSE(fs::exists("world/island_16.png"));

    // One pixel per sub-sector, rows bottom to top, each island in its team's colour (a later
    // island wins a shared pixel); everything else black.
    Image map = LoadImage("world/sector_subsector_map.png");
    // Five sectors a side with four sub-sectors each make 20 pixels.
    ASSERT_EQ(map.width, 20);
    ASSERT_EQ(map.height, 20);
    std::map<std::pair<int, int>, Color> expected;
    for (const auto& entry : islands) {
        const IslandDefinition& island = entry.second;
        const int sector = island.getSectorId();
        const int x =
            world()->getSectorColumn(sector) * 4 + world()->getSubSectorColumn(sector, island.getSubSectorId());
        // Image rows count downwards while sector rows count upwards: sector row 4 with sub-sector
        // row 3 gives 19 - (16 + 3) = 0, the top line.
        const int y =
            19 - (world()->getSectorRow(sector) * 4 + world()->getSubSectorRow(sector, island.getSubSectorId()));
        expected[{x, y}] = island.getTeam() == 1 ? team1Colour : island.getTeam() == 2 ? team2Colour : team0Colour;
    }
    for (int y = 0; y < 20; y++) {
        for (int x = 0; x < 20; x++) {
            const auto found = expected.find({x, y});
            const Color want = found == expected.end() ? BLACK : found->second;
            EXPECT_TRUE(orvane_test::sameColor(orvane_test::pixelAt(map, x, y), want)) << x << "," << y;
        }
    }
    UnloadImage(map);

    // Home islands: team 1 in the top-left block (column 0, row N), team 2 in the bottom-right one.
    Vector3 home1 = islands.at(0).getPosition();
    Vector3 home2 = islands.at(1).getPosition();
    // A sector is 1024 units wide, so below 1024 is the first of the five columns or rows and
    // above 4096 the last.
    EXPECT_LT(home1.x, 1024.0f);
    EXPECT_GT(home1.z, 4096.0f);
    EXPECT_GT(home2.x, 4096.0f);
    EXPECT_LT(home2.z, 1024.0f);
    EXPECT_EQ(home1.y, 0.0f);
}

TEST_F(GenerateWorldTest, IdsRunSectorsSeaTilesThenBothGroups)
{
    generate(0);
    const auto w = world();
    const auto sectors = w->getSectors();
    ASSERT_EQ(sectors.size(), 25u);
    EXPECT_EQ(sectors.front().getId(), 1);
    EXPECT_EQ(sectors.back().getId(), 25);
    const auto tiles = w->getSeaTiles();
    ASSERT_EQ(tiles.size(), 400u);
    // 25 sectors of 16 tiles take ids 26 to 425, directly after the sectors.
    for (std::size_t i = 0; i < tiles.size(); i++) {
        ASSERT_EQ(tiles[i].getId(), 26 + static_cast<int>(i));
    }
    // The first tile lies in sub-sector 1 of sector 1, just above the sea's base.
    EXPECT_EQ(tiles[0].getTransform().position.x, 128.0f);
    EXPECT_EQ(tiles[0].getTransform().position.y, 0.025f);
    EXPECT_EQ(tiles[0].getTransform().position.z, 128.0f);

    // Indexed by the drone's place in its group; air and ground drones in the same place carry the
    // same second weapon.
    const int secondWeapons[] = {WeaponMissiles, WeaponDecoys, WeaponEmpty, WeaponEmpBomb};
    // Each group takes nine ids in a row: the carrier, four air drones, four ground drones. Group
    // 1 has 426 to 434, so group 2 starts at 435.
    const int firstIds[] = {426, 435};
    for (int team : {1, 2}) {
        SCOPED_TRACE(team);
        const CarrierGroup* group = w->getCarrierGroup(team);
        EXPECT_EQ(group->getTeam(), team);
        const CarrierUnit carrier = group->getCarrier();
        const int first = firstIds[team - 1];
        EXPECT_EQ(carrier.getId(), first);
        EXPECT_EQ(carrier.getState(), UnitStateLaunched);
        const ModelTransform placed = carrier.getTransform();
        EXPECT_EQ(placed.position.x, carrier.getAutoTarget().x);
        // The automatic target is a point on the map, so its y holds the world's z. A new
        // carrier's target is the place where it already is.
        EXPECT_EQ(placed.position.z, carrier.getAutoTarget().y);
        EXPECT_EQ(placed.scale.x, 1.0f);
        // In the home island's sector.
        const Vector3 home = w->getIsland(static_cast<unsigned int>(team - 1)).getPosition();
        // Dividing by 1024 and dropping the fraction gives the sector column, so 4500 falls in
        // column 4; the next line does the same for the row.
        EXPECT_EQ(static_cast<int>(placed.position.x / 1024.0f), static_cast<int>(home.x / 1024.0f));
        EXPECT_EQ(static_cast<int>(placed.position.z / 1024.0f), static_cast<int>(home.z / 1024.0f));

        const auto air = group->getAirDrones();
        const auto ground = group->getGndDrones();
        ASSERT_EQ(air.size(), 4u);
        ASSERT_EQ(ground.size(), 4u);
        for (int i = 0; i < 4; i++) {
            EXPECT_EQ(air[i].getId(), first + 1 + i);
            EXPECT_EQ(ground[i].getId(), first + 5 + i);
            for (int slot2 : {air[i].getWeaponSlot2(), ground[i].getWeaponSlot2()}) {
                EXPECT_EQ(slot2, secondWeapons[i]);
            }
            EXPECT_EQ(air[i].getWeaponSlot1(), WeaponCannon);
            EXPECT_EQ(ground[i].getWeaponSlot1(), WeaponCannon);
            EXPECT_EQ(air[i].getState(), UnitStateLanded);
            EXPECT_EQ(ground[i].getState(), UnitStateLanded);
        }
    }
    // Team 1's carrier has the identity rotation and team 2's a half turn about +Y, so the two
    // face opposite ways.
    EXPECT_EQ(w->getCarrierGroup(1)->getCarrier().getTransform().rotation.w, 1.0f);
    EXPECT_EQ(w->getCarrierGroup(2)->getCarrier().getTransform().rotation.y, 1.0f);
}

TEST_F(GenerateWorldTest, FocusesThePlayerOfEitherTeam)
{
    // The same ids as for a first world, although the loop generates two in one game: numbering
    // starts over with each world.
    const int carrierIds[] = {426, 435};
    for (int team : {1, 2}) {
        SCOPED_TRACE(team);
        generate(0, team);
        const auto w = world();
        EXPECT_EQ(w->getPlayerTeam(), team);
        EXPECT_EQ(w->getControlledUnitKind(), UnitKindCarrier);
        EXPECT_EQ(w->getControlledUnitId(), carrierIds[team - 1]);
        EXPECT_EQ(w->getSelectedIsland(), team - 1);
        EXPECT_EQ(w->findHomeIsland(team), team - 1);
    }
}

TEST_F(GenerateWorldTest, SameSeedWritesByteIdenticalFiles)
{
    auto filesOfAWorld = [this](unsigned int seed) {
        // No world seed is set here, so the seed of the shared random generator decides which
        // world is drawn.
        platform_testing::seedRandom(seed);
        generate(1);
        std::map<std::string, std::string> files;
        for (const auto& file : fs::directory_iterator("world")) {
            files[file.path().filename().string()] = readFile(file.path());
        }
        return files;
    };
    const auto first = filesOfAWorld(99);
    ASSERT_EQ(first.size(), 25u); // 24 islands and the map, no temporaries
    EXPECT_EQ(filesOfAWorld(99), first);
    EXPECT_NE(filesOfAWorld(100), first);
}

// The world of a seed and a size, whatever was drawn before it and whichever side and difficulty
// are chosen: the same files, carriers in the same places; and the seed line names it.
TEST_F(GenerateWorldTest, SetSeedNamesOneWorldForEachSizeWhateverTheSideAndDifficulty)
{
    // Within this test the name hides the game's own World; it holds only what two runs are
    // compared by.
    struct World {
        std::map<std::string, std::string> files;
        Vector3 carriers[2];
    };
    auto worldOf = [this](unsigned int seed, int size, int team, int difficulty, unsigned int drawnBefore) {
        // A different state of the shared generator before each run shows whether anything besides
        // the world seed gets into the world.
        platform_testing::seedRandom(drawnBefore);
        game->setWorldSeed(seed);
        game->setDifficulty(difficulty);
        // Emptied before each run, so that the files collected below come from this world alone.
        fs::remove_all("world");
        fs::create_directory("world");
        ::testing::internal::CaptureStdout();
        generate(size, team);
        const char* const sizeNames[] = {"small", "medium", "large"};
        // The whole captured output must equal this one line, so anything else printed during
        // generation fails the check too.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(),
                  "world seed " + std::to_string(seed) + " size " + sizeNames[size] + "\n");
        World made;
        for (const auto& file : fs::directory_iterator("world")) {
            made.files[file.path().filename().string()] = readFile(file.path());
        }
        for (int carrierTeam : {1, 2}) {
            made.carriers[carrierTeam - 1] =
                world()->getCarrierGroup(carrierTeam)->getCarrier().getTransform().position;
        }
        return made;
    };
    auto same = [](const World& a, const World& b) {
        for (int i = 0; i < 2; i++) {
            // Exact comparison is meant: the same seed must give the same floats, not merely close
            // ones.
            if (a.carriers[i].x != b.carriers[i].x || a.carriers[i].z != b.carriers[i].z)
                return false;
        }
        return a.files == b.files;
    };
    const struct {
        unsigned int seed;
        // The last case is the largest 32-bit seed; adding 1 to it below wraps round to 0, which
        // is still a different seed.
        int size;
    } cases[] = {{1u, 0}, {12345u, 1}, {4294967295u, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", size " << c.size);
        const World first = worldOf(c.seed, c.size, 1, 0, 7);
        // Side, difficulty and earlier draws all differ from the first run; in the line after it
        // only the seed does.
        EXPECT_TRUE(same(worldOf(c.seed, c.size, 2, 2, 8), first));
        EXPECT_FALSE(same(worldOf(c.seed + 1, c.size, 1, 0, 7), first));
    }
}

// Without a set seed each world draws its own, and its line names one that makes it again.
TEST_F(GenerateWorldTest, DrawnSeedIsPrintedAndRegeneratesTheWorld)
{
    auto filesAndLine = [this]() {
        fs::remove_all("world");
        fs::create_directory("world");
        ::testing::internal::CaptureStdout();
        generate(0);
        const std::string line = ::testing::internal::GetCapturedStdout();
        std::map<std::string, std::string> files;
        for (const auto& file : fs::directory_iterator("world")) {
            files[file.path().filename().string()] = readFile(file.path());
        }
        return std::make_pair(files, line);
    };
    platform_testing::seedRandom(5);
    const auto drawn = filesAndLine();
    // The generator is not seeded again, so this world draws a new seed and prints a different
    // line.
    const auto again = filesAndLine();
    EXPECT_NE(again.second, drawn.second);
    unsigned int seed = 0;
    char size[16] = {};
    // Both fields must be read, hence 2. The width of 15 leaves room in the 16-byte buffer for the
    // closing zero.
    ASSERT_EQ(std::sscanf(drawn.second.c_str(), "world seed %u size %15s", &seed, size), 2) << drawn.second;
    EXPECT_STREQ(size, "small");
    game->setWorldSeed(seed);
    // Two worlds have been drawn since the generator was seeded, so only the seed from the printed
    // line can bring the first one back.
    EXPECT_EQ(filesAndLine().first, drawn.first);
}

TEST_F(GenerateWorldTest, NewWorldReleasesTheOldIslandGraphics)
{
    generate(0);
    std::vector<unsigned int> textures;
    for (const auto& entry : world()->getIslands()) {
        // The ids are copied out because the world that holds them is gone by the time they are
        // checked.
        textures.push_back(entry.second.getTexture().id);
        // Shows that the textures did exist, without which the check after re-entry would prove
        // nothing.
        ASSERT_EQ(glIsTexture(entry.second.getTexture().id), GL_TRUE);
    }
    // Entering alone must free the old graphics. No update follows, since OpenGL may give freed
    // names to the new islands' textures.
    screen->onEnter();
    for (unsigned int id : textures) {
        EXPECT_EQ(glIsTexture(id), GL_FALSE) << id;
    }
}

TEST_F(GenerateWorldTest, UnwritableWorldFolderStillGeneratesTheWholeWorld)
{
    fs::remove_all("world");
    // With a plain file of that name in the way, no file can be created under "world/".
    std::ofstream("world") << "a plain file where the folder belongs";
    // The same 16 + 7 updates as with a writable folder: failed writes neither stop nor delay
    // generation.
    EXPECT_EQ(generate(0), 23);
    EXPECT_EQ(world()->getIslands().size(), 16u);
    EXPECT_EQ(world()->getSeaTiles().size(), 400u);
    // The file in the way is still there, not replaced by a folder.
    EXPECT_TRUE(fs::is_regular_file("world"));
}

} // namespace
