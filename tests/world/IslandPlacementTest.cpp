#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Game.h"
#include "core/GameState.h"
#include "platform_testing.h"
#include "scene/Scene3D.h"
#include "scene/Scene3DModel.h"
#include "support/TestSupport.h"
#include "world/IslandTerrain.h"
#include "world/LandMap.h"
#include "world/World.h"

using namespace vorel_game;

namespace {

// Worlds of size 0 (16 islands each); together they hold islands of every kind.
const std::array<unsigned int, 5> seeds{3, 17, 64, 2024, 90001};
const int picture = 256;
const int generationFrameLimit = 200;
const Color backdrop{255, 0, 255, 255};

bool isGrey(Color c)
{
    return c.r == c.g && c.g == c.b;
}

class IslandPlacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane_test::ensureWindow();
        target = LoadRenderTexture(picture, picture);
    }

    void TearDown() override
    {
        UnloadRenderTexture(target);
        if (game) {
            game->shutdown();
        }
    }

    // A new world through the generation screen, drawn from the seed.
    std::shared_ptr<World> generate(unsigned int seed)
    {
        if (game) {
            game->shutdown();
        }
        game = std::make_shared<Game>();
        game->init();
        platform_testing::seedRandom(seed);
        game->setWorldSize(0);
        game->changeState(GameStateGenerateWorld);
        for (int i = 0; i < generationFrameLimit && game->getCurrentState() != GameStateIngame; ++i) {
            game->update();
        }
        game->changeState(GameStateNone);
        return game->getWorld().lock();
    }

    // The island alone, or every island and the sea tile under this one, seen straight down by an
    // orthographic camera over the map point, `side` units across: picture right is +x, down is +z.
    Image topDown(const World& world, const IslandDefinition& island, float side, const Scene3DModel* sea)
    {
        Scene3D scene;
        const Vector3 point = island.getPosition();
        scene.setCamera(Camera3D{Vector3{point.x, 50.0f, point.z}, Vector3{point.x, 0.0f, point.z},
                                 Vector3{0.0f, 0.0f, -1.0f}, side, CAMERA_ORTHOGRAPHIC});
        scene.addModel(1, island.getModel());
        if (sea != nullptr) {
            for (const auto& other : world.getIslands()) {
                scene.addModel(10 + other.first, other.second.getModel());
            }
            Scene3DModel tile = *sea;
            ModelTransform transform = tile.getTransform();
            transform.position = Vector3{point.x, LandMap::seaLevel, point.z};
            tile.setTransform(transform);
            scene.addModel(2, tile);
        }
        BeginTextureMode(target);
        ClearBackground(backdrop);
        scene.draw();
        EndTextureMode();
        return platform_testing::readRenderTexture(target);
    }

    std::shared_ptr<Game> game;
    RenderTexture2D target{};
};

TEST_F(IslandPlacementTest, EveryKindIsDrawnCentredOnItsMapPointAndItsLandIsWhatTheDrawingShows)
{
    std::array<int, 3> seen{};
    for (unsigned int seed : seeds) {
        const std::shared_ptr<World> world = generate(seed);
        ASSERT_TRUE(world);
        const std::shared_ptr<const LandMap> land = world->getLand();
        Scene3DModel sea;
        sea.load(game->meshPath("sea.glb"));
        sea.setTransform(world->getSeaTiles().front().getModel().getTransform());
        for (const auto& entry : world->getIslands()) {
            const IslandDefinition& island = entry.second;
            SCOPED_TRACE("seed " + std::to_string(seed) + ", island " + std::to_string(island.getId()) + ", kind " +
                         std::to_string(island.getIslandKind()));
            seen[static_cast<std::size_t>(island.getIslandKind())]++;
            const float footprint = IslandTerrain::meshSize(island.getIslandKind()).x;
            const float side = footprint * 1.2f;
            const float unit = side / picture;
            const Vector3 point = island.getPosition();

            // Every pixel of the model, however dark, is grey; the backdrop is not.
            Image alone = topDown(*world, island, side, nullptr);
            int left = picture;
            int right = -1;
            int top = picture;
            int bottom = -1;
            for (int y = 0; y < picture; y++) {
                for (int x = 0; x < picture; x++) {
                    if (isGrey(orvane_test::pixelAt(alone, x, y))) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            UnloadImage(alone);
            ASSERT_GE(right, left) << "the island is not in the picture";
            EXPECT_NEAR((left + right + 1) * 0.5f * unit - side / 2.0f, 0.0f, 1.0f) << "x of the drawn centre";
            EXPECT_NEAR((top + bottom + 1) * 0.5f * unit - side / 2.0f, 0.0f, 1.0f) << "z of the drawn centre";
            EXPECT_NEAR((right - left + 1) * unit, 2.0f * island.getTerrain()->getHalfExtent().x, 2.0f * unit)
                << "width drawn";

            // Over the sea, what shows grey is land (of this island or one sharing its sub-sector);
            // the lookup must say the same at each pixel centre but for a few right on the shore line, where the mesh's
            // triangles and the lookup's bilinear surface part by a hair.
            Image withSea = topDown(*world, island, side, &sea);
            int landPixels = 0;
            int mismatches = 0;
            for (int y = 0; y < picture; y += 2) {
                for (int x = 0; x < picture; x += 2) {
                    const Vector2 at{point.x - side / 2.0f + (x + 0.5f) * unit,
                                     point.z - side / 2.0f + (y + 0.5f) * unit};
                    const bool drawn = isGrey(orvane_test::pixelAt(withSea, x, y));
                    const bool looked = land->isLand(at);
                    landPixels += drawn ? 1 : 0;
                    if (drawn != looked) {
                        mismatches++;
                        // A shore point: land and sea both lie within a sample's spacing.
                        const float reach = footprint / picture * 1.5f + unit;
                        bool shore = false;
                        for (const Vector2 step : {Vector2{reach, 0.0f}, Vector2{-reach, 0.0f}, Vector2{0.0f, reach},
                                                   Vector2{0.0f, -reach}}) {
                            shore = shore || land->isLand(Vector2{at.x + step.x, at.y + step.y}) != looked;
                        }
                        EXPECT_TRUE(shore) << "inland mismatch at " << at.x << ", " << at.y;
                    }
                }
            }
            UnloadImage(withSea);
            EXPECT_GT(landPixels, 0);
            EXPECT_LE(mismatches, 4) << "of " << landPixels << " land samples";
        }
    }
    for (int kind = 0; kind < 3; kind++) {
        EXPECT_GT(seen[static_cast<std::size_t>(kind)], 0) << "no island of kind " << kind;
    }
}

} // namespace
