#include <vector>

#include <gtest/gtest.h>

#include "platform_testing.h"
#include "raymath.h"
#include "scene/Scene3D.h"
#include "scene/Scene3DModel.h"
#include "support/TestSupport.h"

using namespace vorel_game;

namespace {

const int side = 32;

ModelTransform placed(Vector3 position, Quaternion rotation, float scale = 1.0f)
{
    ModelTransform transform;
    transform.position = position;
    transform.rotation = rotation;
    transform.scale = Vector3{scale, scale, scale};
    return transform;
}

class Scene3DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane_test::ensureWindow();
        target = LoadRenderTexture(side, side);
    }

    void TearDown() override { UnloadRenderTexture(target); }

    // The scene drawn over black into a small square target, read back upright.
    Image render(const Scene3D& scene)
    {
        BeginTextureMode(target);
        ClearBackground(BLACK);
        scene.draw();
        EndTextureMode();
        return platform_testing::readRenderTexture(target);
    }

    RenderTexture2D target;
};

TEST_F(Scene3DTest, RegistryKeepsTheFirstModelAndIgnoresUnknownIds)
{
    Scene3D scene;
    Scene3DModel first;
    first.setTransform(placed(Vector3{1.0f, 2.0f, 3.0f}, Quaternion{0.0f, 0.0f, 0.0f, 1.0f}));
    Scene3DModel second;
    second.setTransform(placed(Vector3{9.0f, 9.0f, 9.0f}, Quaternion{0.0f, 0.0f, 0.0f, 1.0f}));
    scene.addModel(4, first);
    scene.addModel(4, second);
    EXPECT_EQ(scene.getModelTransform(4).position.x, 1.0f);

    scene.setModelTransform(5, second.getTransform());
    scene.setModelTransform(0, second.getTransform());
    EXPECT_EQ(scene.getModelTransform(5).scale.x, 0.0f);
    EXPECT_EQ(scene.getModelTransform(4).position.x, 1.0f);
    scene.setModelTransform(4, second.getTransform());
    EXPECT_EQ(scene.getModelTransform(4).position.x, 9.0f);

    scene.clearModels();
    EXPECT_EQ(scene.getModelTransform(4).position.x, 0.0f);
}

TEST_F(Scene3DTest, FollowModelTargetsOnlyARegisteredFollowedModel)
{
    Scene3D scene;
    const Camera3D start = scene.getCamera();
    EXPECT_EQ(start.position.z, -5.0f);
    EXPECT_EQ(start.fovy, 45.0f);
    EXPECT_EQ(start.up.y, 1.0f);

    Scene3DModel model;
    model.setTransform(placed(Vector3{7.0f, 0.0f, -2.0f}, Quaternion{0.0f, 0.0f, 0.0f, 1.0f}));
    scene.addModel(3, model);
    scene.followModel(); // following nothing (0)
    EXPECT_EQ(scene.getCamera().target.x, 0.0f);
    scene.setFollowedModel(8);
    scene.followModel();
    EXPECT_EQ(scene.getCamera().target.x, 0.0f);
    scene.setFollowedModel(3);
    scene.followModel();
    EXPECT_EQ(scene.getCamera().target.x, 7.0f);
    EXPECT_EQ(scene.getCamera().target.z, -2.0f);
}

// A cube whose mesh sits at (1.5, 1.5, 0) off the model origin, seen from +z: where it lands on
// screen shows how each rotation is applied.
TEST_F(Scene3DTest, RotationConventionsOfTheDraw)
{
    struct RotationCase {
        const char* what;
        Quaternion rotation;
        int x, y; // quadrant centre where the cube must appear
    };
    const RotationCase cases[] = {
        {"identity", {0.0f, 0.0f, 0.0f, 1.0f}, 22, 10},
        {"half turn about +Y", {0.0f, 1.0f, 0.0f, 0.0f}, 10, 10},
        {"all zero: point reflection", {0.0f, 0.0f, 0.0f, 0.0f}, 10, 22},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.what);
        Scene3D scene;
        scene.setCameraPosition(Vector3{0.0f, 0.0f, 10.0f});
        Scene3DModel cube;
        Model offset = cube.getModel();
        offset.transform = MatrixTranslate(1.5f, 1.5f, 0.0f);
        cube.setModel(offset);
        cube.setTransform(placed(Vector3{0.0f, 0.0f, 0.0f}, c.rotation));
        scene.addModel(1, cube);
        Image drawn = render(scene);
        const int quadrants[][2] = {{22, 10}, {10, 10}, {10, 22}, {22, 22}};
        for (const auto& q : quadrants) {
            const bool expected = q[0] == c.x && q[1] == c.y;
            const Color p = orvane_test::pixelAt(drawn, q[0], q[1]);
            EXPECT_EQ(orvane_test::sameColor(p, WHITE), expected) << q[0] << "," << q[1];
        }
        UnloadImage(drawn);
    }
}

TEST_F(Scene3DTest, ZeroScaleDrawsNothing)
{
    Scene3D scene;
    Scene3DModel cube; // the default transform is all zero
    scene.addModel(1, cube);
    Image drawn = render(scene);
    for (int y = 0; y < side; y++) {
        for (int x = 0; x < side; x++) {
            ASSERT_TRUE(orvane_test::sameColor(orvane_test::pixelAt(drawn, x, y), BLACK));
        }
    }
    UnloadImage(drawn);
}

// Culling may only drop what cannot reach a pixel: a field of cubes all round the camera, of
// several colours, sizes and turns, draws the same picture with and without it.
TEST_F(Scene3DTest, CullingNeverChangesThePicture)
{
    const Color palette[] = {RED, GREEN, BLUE, YELLOW, MAGENTA, ORANGE, PURPLE, SKYBLUE};
    std::vector<Model> coloured;
    for (const Color& colour : palette) {
        Model cube = LoadModelFromMesh(GenMeshCube(1.0f, 1.0f, 1.0f));
        cube.materials[0].maps[MAP_DIFFUSE].color = colour;
        coloured.push_back(cube);
    }
    Scene3D scene;
    Camera3D camera = scene.getCamera();
    camera.position = Vector3{0.3f, 2.0f, 0.7f};
    camera.target = Vector3{4.0f, 0.0f, -3.0f};
    camera.fovy = 60.0f;
    scene.setCamera(camera);
    unsigned int id = 1;
    for (int z = -20; z <= 20; z++) {
        for (int x = -20; x <= 20; x++) {
            Scene3DModel cube;
            cube.setModel(coloured[static_cast<std::size_t>((x + 2 * z) & 7)]);
            const float scale = 0.3f + 0.1f * static_cast<float>((x * 7 + z * 3) & 7);
            const Quaternion turn = (x + z) % 3 == 0 ? Quaternion{0.0f, 0.0f, 0.0f, 0.0f}
                                                     : QuaternionFromAxisAngle(Vector3{0.3f, 1.0f, 0.1f}, 0.1f * x);
            cube.setTransform(placed(Vector3{1.7f * x, 0.2f * (z & 3), 1.3f * z}, turn, scale));
            scene.addModel(id++, cube);
        }
    }
    Image culled = render(scene);
    scene.setCulling(false);
    Image full = render(scene);
    int lit = 0;
    for (int y = 0; y < side; y++) {
        for (int x = 0; x < side; x++) {
            const Color a = orvane_test::pixelAt(culled, x, y);
            ASSERT_TRUE(orvane_test::sameColor(a, orvane_test::pixelAt(full, x, y))) << x << "," << y;
            lit += orvane_test::sameColor(a, BLACK) ? 0 : 1;
        }
    }
    EXPECT_GT(lit, 0);
    EXPECT_LT(lit, side * side);
    UnloadImage(culled);
    UnloadImage(full);
    for (const Model& model : coloured) {
        UnloadModel(model);
    }
}

// The sea as the turret sees it: 256-unit tiles with the world's all-zero rotation around an eye
// 1.5 above the water, near a corner of its tile, looking level along -z. The sphere of the tile
// to the left still reaches into the view; only its box shows it cannot reach a pixel. The
// picture is the same as with every tile drawn.
TEST_F(Scene3DTest, SeaTilesOutOfALevelViewAreSkipped)
{
    struct Case {
        const char* name;
        int column; // tile offset from the eye's tile: x to the right, z towards the eye's back
        int row;
        bool seen;
    };
    const Case cases[] = {
        {"under the eye", 0, 0, true},
        {"ahead", 0, -1, true},
        {"ahead and left", -1, -1, true},
        {"far ahead", 0, -3, true},
        {"left", -1, 0, false},
        {"right", 1, 0, false},
        {"behind", 0, 1, false},
        {"behind and left", -1, 1, false},
        {"past the far plane", 0, -5, false},
    };
    Scene3D scene;
    Camera3D camera = scene.getCamera();
    camera.position = Vector3{10.0f, 1.5f, 10.0f};
    camera.target = Vector3{10.0f, 1.5f, 9.0f};
    camera.fovy = 45.0f;
    scene.setCamera(camera);
    unsigned int id = 1;
    for (int row = -6; row <= 6; row++) {
        for (int column = -6; column <= 6; column++) {
            Scene3DModel tile;
            tile.load("meshes/sea.glb");
            tile.setTransform(placed(Vector3{128.0f + 256.0f * column, 0.025f, 128.0f + 256.0f * row},
                                     Quaternion{0.0f, 0.0f, 0.0f, 0.0f}));
            scene.addModel(id++, tile);
        }
    }
    const auto idAt = [](int column, int row) { return static_cast<unsigned int>((row + 6) * 13 + column + 6 + 1); };
    for (const Case& c : cases) {
        EXPECT_EQ(scene.isInView(idAt(c.column, c.row)), c.seen) << c.name;
    }

    Image culled = render(scene);
    scene.setCulling(false);
    Image full = render(scene);
    for (int y = 0; y < side; y++) {
        for (int x = 0; x < side; x++) {
            ASSERT_TRUE(orvane_test::sameColor(orvane_test::pixelAt(culled, x, y), orvane_test::pixelAt(full, x, y)))
                << x << "," << y;
        }
    }
    // The lower half is sea, the upper half the black background.
    EXPECT_FALSE(orvane_test::sameColor(orvane_test::pixelAt(full, side / 2, side - 1), BLACK));
    EXPECT_TRUE(orvane_test::sameColor(orvane_test::pixelAt(full, side / 2, 0), BLACK));
    EXPECT_TRUE(scene.isInView(idAt(1, 0))) << "culling off: every model is drawn";
    UnloadImage(culled);
    UnloadImage(full);
}

} // namespace

// A generated terrain's vertex arrays go once its bounds are known; every copy of the model sees
// them gone, the picture is the same, and unloading frees each thing once (AddressSanitizer).
TEST_F(Scene3DTest, ReleasedVertexArraysKeepBoundsAndPicture)
{
    Image heights = GenImageColor(9, 9, Color{0, 0, 0, 255});
    ImageDrawPixel(&heights, 4, 4, WHITE);
    Model terrain = LoadModelFromMesh(GenMeshHeightmap(heights, Vector3{8.0f, 4.0f, 8.0f}));
    UnloadImage(heights);
    const Model copy = terrain;

    Scene3DModel measured;
    measured.setModel(terrain);
    measured.setTransform(placed(Vector3{-4.0f, -2.0f, -4.0f}, QuaternionIdentity()));
    Scene3D before;
    before.setCameraPosition(Vector3{0.0f, 6.0f, 10.0f});
    before.addModel(1, measured);
    Image kept = render(before);

    Scene3DModel released;
    released.setModelReleasingVertexArrays(terrain);
    released.setTransform(measured.getTransform());
    EXPECT_EQ(copy.meshes[0].vertices, nullptr);
    EXPECT_EQ(copy.meshes[0].texcoords, nullptr);
    EXPECT_EQ(copy.meshes[0].normals, nullptr);
    EXPECT_TRUE(released.getBounds().known);
    EXPECT_FLOAT_EQ(released.getBounds().radius, measured.getBounds().radius);
    Scene3D after;
    after.setCameraPosition(Vector3{0.0f, 6.0f, 10.0f});
    after.addModel(1, released);
    Image drawn = render(after);
    int lit = 0;
    for (int y = 0; y < side; y++) {
        for (int x = 0; x < side; x++) {
            ASSERT_TRUE(orvane_test::sameColor(orvane_test::pixelAt(drawn, x, y), orvane_test::pixelAt(kept, x, y)));
            lit += orvane_test::pixelAt(drawn, x, y).r > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 0);
    UnloadImage(kept);
    UnloadImage(drawn);
    UnloadModel(copy);
}
