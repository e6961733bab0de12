/*
 * Checks that modelsInView, the scene's fast lookup, gives the same list as asking isInView about
 * each id in turn. The fixture fills a scene with tiles, islands and one movable carrier, and each
 * test changes the camera or the models and compares the two lists again. Comparing whole vectors
 * also catches a wrong order or a duplicate. Both lists come from the same scene, so what is
 * tested is their agreement, not the cull test itself.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "raymath.h"
#include "scene/Scene3D.h"
#include "scene/Scene3DModel.h"
#include "support/TestSupport.h"

using namespace vorel_game;

namespace {

// Tile centres run from 0 to 29 * 4 = 116 on x and z, so the sea spans -2 to 118.
const int tilesPerSide = 30;
const float tileSize = 4.0f;

ModelTransform placed(Vector3 position, float scale = 1.0f)
{
    ModelTransform transform;
    transform.position = position;
    transform.rotation = Quaternion{0.0f, 0.0f, 0.0f, 1.0f};
    transform.scale = Vector3{scale, scale, scale};
    return transform;
}

// A sea of flat tiles as the carrier view has, islands standing on some of them, and a carrier.
class Scene3DLookup : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane_test::ensureWindow();
        tile = LoadModelFromMesh(GenMeshCube(tileSize, 0.1f, tileSize));
        island = LoadModelFromMesh(GenMeshCube(3.0f, 2.0f, 3.0f));
        Scene3DModel sea;
        sea.setModel(tile);
        Scene3DModel land;
        land.setModel(island);
        unsigned int id = 1;
        for (int row = 0; row < tilesPerSide; row++) {
            for (int column = 0; column < tilesPerSide; column++) {
                const Vector3 centre{column * tileSize, 0.0f, row * tileSize};
                // Islands stand on 81 of the 900 tiles: row 0 has them at columns 0, 11 and 22,
                // row 1 at 5, 16 and 27. Scales of 1 to 3 by row make the largest 9 units wide,
                // reaching over neighbouring tiles.
                if ((row * 7 + column * 3) % 11 == 0) {
                    land.setTransform(placed(Vector3Add(centre, Vector3{0.0f, 1.0f, 0.0f}), 1.0f + (row % 3)));
                    scene.addModel(id++, land);
                }
                sea.setTransform(placed(centre));
                scene.addModel(id++, sea);
            }
        }
        // The carrier starts at the centre of row 15, column 15 (60 / 4), a tile without an
        // island.
        carrierId = id++;
        land.setTransform(placed(Vector3{60.0f, 0.5f, 60.0f}, 0.5f));
        scene.addModel(carrierId, land);
        // One past the highest id in use. Ids run from 1 without gaps, which everyModelTested
        // relies on, so a test that adds a model must raise this too.
        lastId = id;
    }

    void TearDown() override
    {
        UnloadModel(tile);
        UnloadModel(island);
    }

    // What the cull test alone keeps, walking every registered model in id order.
    std::vector<unsigned int> everyModelTested() const
    {
        std::vector<unsigned int> ids;
        for (unsigned int id = 1; id < lastId; id++) {
            if (scene.isInView(id))
                ids.push_back(id);
        }
        return ids;
    }

    Model tile{};
    Model island{};
    Scene3D scene;
    unsigned int carrierId = 0;
    unsigned int lastId = 0;
};

// For a perspective camera fovy is an angle in degrees; for an orthographic one raylib takes it as
// the height of the view in world units.
struct View {
    const char* name;
    Vector3 position;
    Vector3 target;
    float fovy;
    int type;
};

const View views[] = {
    {"behind the carrier, looking down at it", {60.0f, 3.0f, 54.0f}, {60.0f, 0.0f, 60.0f}, 30.0f, CAMERA_PERSPECTIVE},
    {"low over the sea, towards the horizon", {10.0f, 0.5f, 10.0f}, {100.0f, 0.4f, 100.0f}, 45.0f, CAMERA_PERSPECTIVE},
    {"outside the world, looking in", {-40.0f, 6.0f, 60.0f}, {60.0f, 0.0f, 60.0f}, 45.0f, CAMERA_PERSPECTIVE},
    {"high above, looking almost straight down",
     {60.0f, 80.0f, 60.1f},
     {60.0f, 0.0f, 60.0f},
     45.0f,
     CAMERA_PERSPECTIVE},
    {"straight down (the up vector along the view)",
     {60.0f, 20.0f, 60.0f},
     {60.0f, 0.0f, 60.0f},
     45.0f,
     CAMERA_PERSPECTIVE},
    {"up at the sky", {60.0f, 1.0f, 60.0f}, {61.0f, 50.0f, 60.0f}, 45.0f, CAMERA_PERSPECTIVE},
    {"inside an island", {0.0f, 1.0f, 0.0f}, {20.0f, 1.0f, 30.0f}, 60.0f, CAMERA_PERSPECTIVE},
    {"a narrow view along a row", {-5.0f, 1.0f, 40.0f}, {200.0f, 0.0f, 40.0f}, 5.0f, CAMERA_PERSPECTIVE},
    {"a wide view", {60.0f, 4.0f, 60.0f}, {70.0f, 0.0f, 70.0f}, 150.0f, CAMERA_PERSPECTIVE},
    {"far beyond the far plane", {3000.0f, 5.0f, 3000.0f}, {60.0f, 0.0f, 60.0f}, 45.0f, CAMERA_PERSPECTIVE},
    {"facing away from the world", {130.0f, 2.0f, 60.0f}, {200.0f, 0.0f, 60.0f}, 45.0f, CAMERA_PERSPECTIVE},
    {"orthographic: nothing culled", {60.0f, 3.0f, 54.0f}, {60.0f, 0.0f, 60.0f}, 30.0f, CAMERA_ORTHOGRAPHIC},
};

void look(Scene3D& scene, const View& view)
{
    scene.setCamera(Camera3D{view.position, view.target, {0.0f, 1.0f, 0.0f}, view.fovy, view.type});
}

TEST_F(Scene3DLookup, TheModelsDrawnAreThoseTheCullTestKeepsInIdOrder)
{
    for (const View& view : views) {
        look(scene, view);
        EXPECT_EQ(scene.modelsInView(), everyModelTested()) << view.name;
    }
    look(scene, views[0]);
    EXPECT_GT(scene.modelsInView().size(), 0u);
    // There are 900 tiles, 81 islands and the carrier, 982 models, so fewer than 491 may remain.
    // With the check above, this rules out two lists that agree only because both are empty or
    // both hold everything.
    EXPECT_LT(scene.modelsInView().size(), static_cast<size_t>(lastId - 1) / 2) << "most of the world is culled";
}

// The carrier moves after the lookup is built: it is found where it went, never where it was.
TEST_F(Scene3DLookup, AModelThatMovesIsFoundWhereItIs)
{
    // Querying once before the moves makes the lookup exist, so the later comparisons would show
    // stale entries.
    look(scene, views[0]);
    ASSERT_EQ(scene.modelsInView(), everyModelTested());
    // Near a corner of the sea, far outside it, high above it, then back to the start.
    const Vector3 moves[] = {{5.0f, 0.5f, 5.0f}, {300.0f, 0.5f, -200.0f}, {60.0f, 40.0f, 60.0f}, {60.0f, 0.5f, 60.0f}};
    for (const Vector3& to : moves) {
        scene.setModelTransform(carrierId, placed(to, 0.5f));
        for (const View& view : views) {
            look(scene, view);
            EXPECT_EQ(scene.modelsInView(), everyModelTested())
                << view.name << ", the carrier at " << to.x << "," << to.y << "," << to.z;
        }
    }
}

// A transform that is not a number is drawn as before (never culled), and so is a model
// registered after the lookup was built.
TEST_F(Scene3DLookup, NonsenseTransformsAndLateModelsStayAsTheTestSays)
{
    look(scene, views[0]);
    ASSERT_EQ(scene.modelsInView(), everyModelTested());
    // NaN compares false with every number, so this position cannot be placed in any range.
    scene.setModelTransform(carrierId, placed(Vector3{NAN, 0.0f, 60.0f}, 0.5f));
    EXPECT_EQ(scene.modelsInView(), everyModelTested());
    // The position is finite again, leaving the infinite scale as the only odd value. The carrier
    // keeps it through the views below.
    scene.setModelTransform(carrierId, placed(Vector3{60.0f, 0.5f, 60.0f}, INFINITY));
    EXPECT_EQ(scene.modelsInView(), everyModelTested());
    Scene3DModel late;
    late.setModel(island);
    late.setTransform(placed(Vector3{61.0f, 0.5f, 61.0f}));
    // The late model takes the old lastId, 983, and the increment brings it into
    // everyModelTested's walk.
    scene.addModel(lastId++, late);
    for (const View& view : views) {
        look(scene, view);
        EXPECT_EQ(scene.modelsInView(), everyModelTested()) << view.name;
    }
}

} // namespace
