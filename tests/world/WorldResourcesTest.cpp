/*
 * Checks who owns graphics memory: a World frees the island texture it adopted, and models loaded
 * from the same file share their meshes through ModelCache. The fixture opens the window first,
 * because the texture calls need a current OpenGL context.
 */
#include <GL/gl.h>

#include <memory>

#include <gtest/gtest.h>

#include "core/Game.h"
#include "scene/ModelCache.h"
#include "scene/Scene3DModel.h"
#include "support/TestSupport.h"
#include "world/World.h"

using namespace vorel_game;

namespace {

class WorldResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane_test::ensureWindow();
        game = std::make_shared<Game>();
    }

    std::shared_ptr<Game> game;
};

TEST_F(WorldResourcesTest, DestroyedWorldUnloadsTheIslandGraphicsItAdopted)
{
    Image heights = GenImageColor(16, 16, GRAY);
    const Texture2D texture = LoadTextureFromImage(heights);
    const Model terrain = LoadModelFromMesh(GenMeshHeightmap(heights, Vector3{16.0f, -4.0f, 16.0f}));
    UnloadImage(heights);
    ASSERT_EQ(glIsTexture(texture.id), GL_TRUE);
    {
        // The inner block ends the world's life before the last check. The local texture struct
        // still holds the old id then, so OpenGL can be asked whether it is gone; the test must
        // not unload it too.
        World world(game);
        world.adoptIslandGraphics(texture, terrain);
        EXPECT_EQ(glIsTexture(texture.id), GL_TRUE);
    }
    EXPECT_EQ(glIsTexture(texture.id), GL_FALSE);
}

TEST_F(WorldResourcesTest, ModelFilesAndTheDefaultCubeAreSharedNotReloaded)
{
    const Scene3DModel first;
    const Scene3DModel second;
    EXPECT_EQ(first.getModel().meshes, second.getModel().meshes);

    Scene3DModel sea;
    sea.load(game->meshPath("sea.glb"));
    // Read after the first load, so this count already includes the sea mesh; neither the second
    // load nor the 13 * 13 * 16 = 2704 tiles may raise it.
    const std::size_t cached = ModelCache::size();
    Scene3DModel again;
    again.load(game->meshPath("sea.glb"));
    EXPECT_EQ(ModelCache::size(), cached);
    EXPECT_EQ(sea.getModel().meshes, again.getModel().meshes);
    EXPECT_NE(sea.getModel().meshes, first.getModel().meshes);
    EXPECT_TRUE(sea.getBounds().known);

    World world(game);
    world.generateSectors(2);
    world.createSeaTiles();
    const auto tiles = world.getSeaTiles();
    ASSERT_EQ(tiles.size(), 2704u);
    for (const GenericUnit& tile : tiles) {
        ASSERT_EQ(tile.getModel().getModel().meshes, sea.getModel().meshes);
    }
    EXPECT_EQ(ModelCache::size(), cached);
}

} // namespace
