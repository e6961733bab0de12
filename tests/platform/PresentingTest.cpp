#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "core/Game.h"
#include "platform_testing.h"
#include "raymath.h"
#include "support/TestSupport.h"

using orvane_test::pixelAt;
using orvane_test::sameColor;

namespace {

class Presenting : public ::testing::Test {
protected:
    void SetUp() override { orvane_test::ensureWindow(); }
};

// The cube's triangles written out one vertex each, as a mesh without indices.
Mesh unindexedCube()
{
    Mesh cube = GenMeshCube(2.0f, 2.0f, 2.0f);
    Mesh flat = {};
    flat.vertexCount = cube.triangleCount * 3;
    flat.triangleCount = cube.triangleCount;
    flat.vertices = static_cast<float*>(RL_MALLOC(flat.vertexCount * 3 * sizeof(float)));
    flat.texcoords = static_cast<float*>(RL_MALLOC(flat.vertexCount * 2 * sizeof(float)));
    for (int i = 0; i < flat.vertexCount; i++) {
        memcpy(flat.vertices + 3 * i, cube.vertices + 3 * cube.indices[i], 3 * sizeof(float));
        memcpy(flat.texcoords + 2 * i, cube.texcoords + 2 * cube.indices[i], 2 * sizeof(float));
    }
    UnloadMesh(cube);
    platform_testing::uploadMesh(&flat);
    return flat;
}

Image drawTurnedCube(Mesh mesh, Texture2D texture)
{
    RenderTexture2D view = LoadRenderTexture(48, 48);
    Model model = LoadModelFromMesh(mesh);
    model.materials[0].maps[MAP_DIFFUSE].texture = texture;
    const Camera3D camera = {{4, 3, 5}, {0, 0, 0}, {0, 1, 0}, 45.0f, CAMERA_PERSPECTIVE};
    BeginTextureMode(view);
    ClearBackground(BLACK);
    BeginMode3D(camera);
    DrawModelEx(model, Vector3{0, 0, 0}, Vector3{0, 1, 0}, 20.0f, Vector3{1, 1, 1}, WHITE);
    EndMode3D();
    EndTextureMode();
    Image image = platform_testing::readRenderTexture(view);
    UnloadModel(model);
    UnloadRenderTexture(view);
    return image;
}

} // namespace

// A made-up frame runs the canvas's drawing but neither draws into the window nor swaps.
TEST_F(Presenting, MadeUpFramesDrawIntoTargetsButNotTheWindow)
{
    RenderTexture2D canvas = LoadRenderTexture(4, 4);
    BeginDrawing();
    ClearBackground(BLUE);
    platform_testing::makeUpFrames(1);
    BeginTextureMode(canvas);
    ClearBackground(GREEN);
    EndTextureMode();
    ClearBackground(RED);
    DrawRectangle(0, 0, 50, 50, RED);
    EndDrawing();

    Image screen = platform_testing::readScreen();
    EXPECT_TRUE(sameColor(pixelAt(screen, 10, 10), BLUE)) << "the window keeps its last picture";
    UnloadImage(screen);
    Image drawn = platform_testing::readRenderTexture(canvas);
    EXPECT_TRUE(sameColor(pixelAt(drawn, 1, 1), GREEN));
    UnloadImage(drawn);

    // The frame after the made-up ones is presented again.
    BeginDrawing();
    ClearBackground(RED);
    screen = platform_testing::readScreen();
    EXPECT_TRUE(sameColor(pixelAt(screen, 10, 10), RED));
    UnloadImage(screen);
    EndDrawing();
    UnloadRenderTexture(canvas);
}

// Input is polled only at the end of a frame: every made-up frame polls too, so a key pressed
// before a run of made-up frames is "pressed" in exactly one of them.
TEST_F(Presenting, APressIsSeenByOneStepOfAMadeUpRun)
{
    platform_testing::scriptKey(KEY_W, true);
    platform_testing::makeUpFrames(3);
    int pressedIn = 0;
    int downIn = 0;
    for (int frame = 0; frame < 4; frame++) {
        BeginDrawing();
        pressedIn += IsKeyPressed(KEY_W) ? 1 : 0;
        downIn += IsKeyDown(KEY_W) ? 1 : 0;
        EndDrawing();
    }
    EXPECT_EQ(pressedIn, 1);
    EXPECT_EQ(downIn, 3) << "down from the frame after the poll that took the press";
    platform_testing::scriptKey(KEY_W, false);
    platform_testing::pollInput();
}

// The batch's buffer is refilled in place: 600 frames of the title screen allocate no buffer.
TEST_F(Presenting, FramesAllocateNoBuffers)
{
    auto game = std::make_shared<vorel_game::Game>();
    game->init();
    game->update();
    game->draw();
    const long before = platform_testing::bufferAllocationCount();
    for (int frame = 0; frame < 600; frame++) {
        game->update();
        game->draw();
    }
    EXPECT_EQ(platform_testing::bufferAllocationCount(), before);
    game->shutdown();
}

// A mesh without indices goes up as its distinct vertices and 16-bit indices, and draws the
// very pixels of the same triangles indexed by hand.
TEST_F(Presenting, UnindexedMeshesGoUpIndexedWithTheSamePixels)
{
    Image marks = GenImageColor(4, 4, ORANGE);
    ImageDrawPixel(&marks, 1, 2, DARKBLUE);
    ImageDrawPixel(&marks, 3, 0, DARKBLUE);
    Texture2D texture = LoadTextureFromImage(marks);
    UnloadImage(marks);

    const size_t before = platform_testing::meshBufferBytes();
    Mesh flat = unindexedCube();
    // Its distinct vertices of 20 bytes (at most the cube's 24) and 36 two-byte indices, not 36 vertices.
    const size_t bytes = platform_testing::meshBufferBytes() - before;
    EXPECT_LE(bytes, 24u * 20u + 36u * 2u);
    EXPECT_EQ((bytes - 36u * 2u) % 20u, 0u);
    EXPECT_EQ(flat.indices, nullptr) << "the CPU arrays stay as they were";
    Image fromFlat = drawTurnedCube(flat, texture);
    EXPECT_EQ(platform_testing::meshBufferBytes(), before) << "UnloadModel released the buffers";

    Image fromIndexed = drawTurnedCube(GenMeshCube(2.0f, 2.0f, 2.0f), texture);
    int lit = 0;
    for (int y = 0; y < fromFlat.height; y++) {
        for (int x = 0; x < fromFlat.width; x++) {
            ASSERT_TRUE(sameColor(pixelAt(fromFlat, x, y), pixelAt(fromIndexed, x, y))) << x << "," << y;
            lit += pixelAt(fromFlat, x, y).r > 0 ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 200) << "the cube is in view";
    UnloadImage(fromFlat);
    UnloadImage(fromIndexed);
    UnloadTexture(texture);
}

// A mesh whose vertices are all different stays unindexed: indices would only add bytes.
TEST_F(Presenting, MeshesWithNothingToShareStayUnindexed)
{
    Mesh mesh = {};
    mesh.vertexCount = 3;
    mesh.triangleCount = 1;
    mesh.vertices = static_cast<float*>(RL_CALLOC(9, sizeof(float)));
    mesh.vertices[3] = 1.0f;
    mesh.vertices[7] = 1.0f;
    const size_t before = platform_testing::meshBufferBytes();
    platform_testing::uploadMesh(&mesh);
    EXPECT_EQ(platform_testing::meshBufferBytes() - before, 3u * 12u);
    UnloadMesh(mesh);
}

namespace {

// A canvas drawn in a way that leaves its alpha below 1, at least at (1, 1).
struct TranslucentCanvas {
    const char* what;
    void (*draw)(Texture2D translucentTexels, Model cube);
    Color tint; // of the canvas drawn into the window
};

void drawCubeFillingTheView(Model cube, Color color)
{
    const Camera3D camera = {{0, 0, 1.2f}, {0, 0, 0}, {0, 1, 0}, 90.0f, CAMERA_PERSPECTIVE};
    BeginMode3D(camera);
    DrawModel(cube, Vector3{0, 0, 0}, 1.0f, color);
    EndMode3D();
}

const TranslucentCanvas translucentCanvases[] = {
    {"a translucent rectangle", [](Texture2D, Model) { DrawRectangle(0, 0, 4, 4, Fade(RED, 0.5f)); }, WHITE},
    {"translucent texels", [](Texture2D texels, Model) { DrawTexture(texels, 0, 0, WHITE); }, WHITE},
    {"a translucent clear",
     [](Texture2D, Model) {
         ClearBackground(Color{200, 40, 40, 128});
     },
     WHITE},
    {"a model in a translucent colour", [](Texture2D, Model cube) { drawCubeFillingTheView(cube, Fade(RED, 0.5f)); },
     WHITE},
    {"a translucent tint in the window", [](Texture2D, Model) { DrawRectangle(0, 0, 4, 4, RED); }, Fade(WHITE, 0.5f)},
};

} // namespace

// Drawing an opaque source needs no blending, and the window pass skips it for a canvas whose
// alpha is 1 everywhere; wherever the canvas (or its tint) is translucent, the window still shows
// the blend of canvas and background, as raylib's blending gives it.
TEST_F(Presenting, OnlyOpaqueSourcesSkipBlending)
{
    Image half = GenImageColor(4, 4, Fade(ORANGE, 0.5f));
    Texture2D translucentTexels = LoadTextureFromImage(half);
    UnloadImage(half);
    Model cube = LoadModelFromMesh(GenMeshCube(1.0f, 1.0f, 1.0f));
    RenderTexture2D canvas = LoadRenderTexture(4, 4);
    for (const TranslucentCanvas& c : translucentCanvases) {
        BeginTextureMode(canvas);
        ClearBackground(GREEN);
        c.draw(translucentTexels, cube);
        EndTextureMode();
        Image drawn = platform_testing::readRenderTexture(canvas);
        const Color source = pixelAt(drawn, 1, 1);
        UnloadImage(drawn);

        BeginDrawing();
        ClearBackground(BLUE);
        DrawTexture(canvas.texture, 0, 0, c.tint);
        Image screen = platform_testing::readScreen();
        const Color shown = pixelAt(screen, 1, 1);
        UnloadImage(screen);
        EndDrawing();

        const float alpha = source.a / 255.0f * c.tint.a / 255.0f;
        ASSERT_LT(alpha, 0.99f) << c.what << ": the case leaves the canvas translucent";
        const auto blended = [alpha](unsigned char s, unsigned char d) {
            return std::lround(s * alpha + d * (1.0f - alpha));
        };
        EXPECT_NEAR(shown.r, blended(source.r, BLUE.r), 2) << c.what;
        EXPECT_NEAR(shown.g, blended(source.g, BLUE.g), 2) << c.what;
        EXPECT_NEAR(shown.b, blended(source.b, BLUE.b), 2) << c.what;
    }

    // Opaque rectangles and text whose glyphs are 0 or 1 keep an opaque canvas opaque.
    const long before = platform_testing::unblendedDrawCount();
    BeginTextureMode(canvas);
    ClearBackground(GREEN);
    DrawRectangle(0, 0, 2, 4, RED);
    DrawText("I", 0, 0, 10, WHITE);
    EndTextureMode();
    Image drawn = platform_testing::readRenderTexture(canvas);
    BeginDrawing();
    ClearBackground(BLUE);
    const long beforeWindow = platform_testing::unblendedDrawCount();
    DrawTexture(canvas.texture, 0, 0, WHITE);
    Image screen = platform_testing::readScreen();
    EXPECT_GT(platform_testing::unblendedDrawCount(), beforeWindow) << "the opaque canvas went in unblended";
    EXPECT_GT(beforeWindow, before) << "the opaque rectangle too";
    for (int y = 0; y < 4; y++) {
        for (int x = 0; x < 4; x++) {
            EXPECT_TRUE(sameColor(pixelAt(screen, x, y), pixelAt(drawn, x, 3 - y))) << x << "," << y;
        }
    }
    UnloadImage(screen);
    EndDrawing();
    UnloadImage(drawn);
    UnloadRenderTexture(canvas);
    UnloadModel(cube);
    UnloadTexture(translucentTexels);
}
