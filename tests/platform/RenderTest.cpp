#include <gtest/gtest.h>

#include <string>

#include "platform_testing.h"
#include "raymath.h"
#include "support/TestSupport.h"

using orvane_test::pixelAt;
using orvane_test::sameColor;

namespace {

class Render : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane_test::ensureWindow();
        target = LoadRenderTexture(8, 8);
    }

    void TearDown() override { UnloadRenderTexture(target); }

    // Upright picture of the target: '#' where red is lit.
    std::string picture(int threshold = 127)
    {
        Image image = platform_testing::readRenderTexture(target);
        std::string rows;
        for (int y = 0; y < image.height; y++) {
            for (int x = 0; x < image.width; x++)
                rows += pixelAt(image, x, y).r > threshold ? '#' : '.';
            rows += '\n';
        }
        UnloadImage(image);
        return rows;
    }

    RenderTexture2D target = {};
};

// A texture whose top-left texel is red and the rest blue.
Texture2D markedTexture()
{
    Image image = GenImageColor(4, 4, BLUE);
    ImageDrawPixel(&image, 0, 0, RED);
    Texture2D texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

} // namespace

TEST(Collision, PointRecIsInclusiveOnEveryEdge)
{
    const Rectangle r = {10, 20, 5, 4};
    struct Case {
        Vector2 p;
        bool inside;
    } cases[] = {
        {{10, 20}, true},     {{15, 24}, true},      {{15, 20}, true},      {{10, 24}, true},      {{12.5f, 22}, true},
        {{9.99f, 22}, false}, {{15.01f, 22}, false}, {{12, 19.99f}, false}, {{12, 24.01f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckCollisionPointRec(c.p, r), c.inside) << c.p.x << "," << c.p.y;
    // No normalisation: a negative width contains nothing off its edge line.
    EXPECT_FALSE(CheckCollisionPointRec(Vector2{8, 22}, Rectangle{10, 20, -5, 4}));
}

TEST_F(Render, RectanglesCoverExactPixelsAndOneNegativeSizeIsCulled)
{
    BeginTextureMode(target);
    ClearBackground(BLACK);
    DrawRectangle(1, 2, 3, 2, RED);
    DrawRectangle(7, 5, -2, 1, RED);  // clockwise on screen: culled
    DrawRectangle(7, 8, -2, -1, RED); // both negative: drawn, covers x 5-6, y 7
    EndTextureMode();
    EXPECT_EQ(picture(), "........\n"
                         "........\n"
                         ".###....\n"
                         ".###....\n"
                         "........\n"
                         "........\n"
                         "........\n"
                         ".....##.\n");
}

TEST_F(Render, PixelsAndCircles)
{
    BeginTextureMode(target);
    ClearBackground(BLACK);
    DrawPixel(0, 0, RED);
    DrawPixel(6, 3, RED);
    DrawCircle(3, 6, 1.0f, RED); // radius 1 around the corner (3, 6): the four pixels touching it
    EndTextureMode();
    EXPECT_EQ(picture(), "#.......\n"
                         "........\n"
                         "........\n"
                         "......#.\n"
                         "........\n"
                         "..##....\n"
                         "..##....\n"
                         "........\n");
}

// What is drawn at the top of a render texture is texture row H - 1; drawing
// it back needs a negative source height, and GetTextureData is flipped.
TEST_F(Render, RenderTextureOrientation)
{
    BeginTextureMode(target);
    ClearBackground(BLACK);
    DrawRectangle(0, 0, 8, 1, RED); // top row
    EndTextureMode();

    Image raw = GetTextureData(target.texture);
    EXPECT_EQ(raw.format, UNCOMPRESSED_R8G8B8A8);
    EXPECT_TRUE(sameColor(pixelAt(raw, 0, 7), RED)) << "texture row 0 is the bottom of the picture";
    EXPECT_TRUE(sameColor(pixelAt(raw, 0, 0), BLACK));
    UnloadImage(raw);

    RenderTexture2D copy = LoadRenderTexture(8, 8);
    BeginTextureMode(copy);
    ClearBackground(BLACK);
    DrawTexturePro(target.texture, Rectangle{0, 0, 8, -8}, Rectangle{0, 0, 8, 8}, Vector2{0, 0}, 0, WHITE);
    EndTextureMode();
    Image upright = platform_testing::readRenderTexture(copy);
    EXPECT_TRUE(sameColor(pixelAt(upright, 3, 0), RED)) << "negative source height draws it upright";
    EXPECT_TRUE(sameColor(pixelAt(upright, 3, 7), BLACK));
    UnloadImage(upright);
    UnloadRenderTexture(copy);
}

TEST_F(Render, TextureProMirrorsRotatesAndCulls)
{
    Texture2D texture = markedTexture();
    struct Case {
        Rectangle source;
        Rectangle dest;
        Vector2 origin;
        float rotation;
        int redX, redY; // where the red texel lands; -1: nothing drawn
    } cases[] = {
        {{0, 0, 4, 4}, {2, 1, 4, 4}, {0, 0}, 0, 2, 1},
        {{0, 0, -4, 4}, {2, 1, 4, 4}, {0, 0}, 0, 5, 1},   // horizontal mirror
        {{0, 0, 4, -4}, {2, 1, 4, 4}, {0, 0}, 0, 2, 4},   // vertical flip
        {{0, 0, 4, 4}, {6, 1, 4, 4}, {0, 0}, 90, 5, 1},   // clockwise on screen
        {{0, 0, 4, 4}, {4, 4, 4, 4}, {2, 2}, 0, 2, 2},    // origin lands on dest.xy
        {{0, 0, 4, 4}, {2, 1, -4, 4}, {0, 0}, 0, -1, -1}, // one negative size: culled
        {{0, 0, 4, 4}, {6, 5, -4, -4}, {0, 0}, 0, 5, 4},  // both: mirrored through the point
    };
    for (const Case& c : cases) {
        BeginTextureMode(target);
        ClearBackground(BLACK);
        DrawTexturePro(texture, c.source, c.dest, c.origin, c.rotation, WHITE);
        EndTextureMode();
        Image image = platform_testing::readRenderTexture(target);
        int found = 0, fx = -1, fy = -1, lit = 0;
        for (int y = 0; y < 8; y++) {
            for (int x = 0; x < 8; x++) {
                const Color p = pixelAt(image, x, y);
                if (p.r > 127) {
                    found++;
                    fx = x;
                    fy = y;
                }
                if (p.r > 127 || p.b > 127)
                    lit++;
            }
        }
        if (c.redX < 0) {
            EXPECT_EQ(lit, 0) << "case dest w " << c.dest.width;
        } else {
            EXPECT_EQ(found, 1) << "rotation " << c.rotation;
            EXPECT_EQ(fx, c.redX) << "source " << c.source.width << "x" << c.source.height << " rot " << c.rotation;
            EXPECT_EQ(fy, c.redY) << "source " << c.source.width << "x" << c.source.height << " rot " << c.rotation;
            EXPECT_EQ(lit, 16);
        }
        UnloadImage(image);
    }
    UnloadTexture(texture);
}

TEST_F(Render, TextureWithIdZeroDrawsNothing)
{
    const int before = platform_testing::warningCount();
    Texture2D missing = LoadTexture("images/not_there.png");
    EXPECT_EQ(platform_testing::warningCount() - before, 1);
    EXPECT_EQ(missing.id, 0u);
    BeginTextureMode(target);
    ClearBackground(BLACK);
    DrawTexture(missing, 0, 0, WHITE);
    DrawTextureEx(missing, Vector2{0, 0}, 0, 4, WHITE);
    EndTextureMode();
    EXPECT_EQ(picture(0).find('#'), std::string::npos);
    UnloadTexture(missing);
}

// A texture the GL cannot hold (wider than any driver's limit) is one warning saying so, and an
// id of 0 that draws nothing; the next upload works as before.
TEST_F(Render, TextureTheGlRefusesWarnsOnce)
{
    Image tooWide = GenImageColor(1 << 17, 1, RED);
    const int before = platform_testing::warningCount();
    ::testing::internal::CaptureStdout();
    Texture2D refused = LoadTextureFromImage(tooWide);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(platform_testing::warningCount() - before, 1) << output;
    EXPECT_NE(output.find("131072x1 is over the GL's limit"), std::string::npos) << output;
    EXPECT_EQ(refused.id, 0u);
    UnloadImage(tooWide);

    Image small = GenImageColor(2, 2, RED);
    Texture2D fine = LoadTextureFromImage(small);
    EXPECT_NE(fine.id, 0u);
    EXPECT_EQ(platform_testing::warningCount() - before, 1);
    UnloadTexture(fine);
    UnloadImage(small);
}

// Draws queued before ClearBackground are rasterised after it and survive.
TEST_F(Render, ClearBackgroundDoesNotFlush)
{
    BeginTextureMode(target);
    DrawRectangle(0, 0, 1, 1, RED);
    ClearBackground(BLACK);
    EndTextureMode();
    Image image = platform_testing::readRenderTexture(target);
    EXPECT_TRUE(sameColor(pixelAt(image, 0, 0), RED));
    EXPECT_TRUE(sameColor(pixelAt(image, 1, 0), BLACK));
    UnloadImage(image);
}

// One blend function for colour and alpha: a_d' = a_s^2 + a_d (1 - a_s).
TEST_F(Render, BlendingAppliesToDestinationAlpha)
{
    BeginTextureMode(target);
    ClearBackground(BLANK);
    DrawRectangle(0, 0, 1, 1, Color{255, 0, 0, 128});
    DrawRectangle(1, 0, 1, 1, Color{0, 0, 0, 255});
    DrawRectangle(1, 0, 1, 1, Color{255, 255, 255, 51});
    EndTextureMode();
    Image image = platform_testing::readRenderTexture(target);
    const Color half = pixelAt(image, 0, 0);
    EXPECT_NEAR(half.r, 128, 1);
    EXPECT_NEAR(half.a, 64, 1);
    const Color over = pixelAt(image, 1, 0);
    EXPECT_NEAR(over.r, 51, 1);
    EXPECT_NEAR(over.a, 214, 1); // 0.2 * 0.2 + 1 * 0.8 = 0.84
    UnloadImage(image);
}

// world = T * R * S * model.transform: scale, then rotate, then translate.
TEST_F(Render, DrawModelExMatrixOrder)
{
    RenderTexture2D view = LoadRenderTexture(40, 40);
    Model model = LoadModelFromMesh(GenMeshCube(1.0f, 1.0f, 1.0f));
    model.transform = MatrixTranslate(1.0f, 0.0f, 0.0f); // applied first
    // Orthographic, looking down -z, 1 world unit = 2 pixels, origin at pixel 20.
    const Camera3D camera = {{0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 20.0f, CAMERA_ORTHOGRAPHIC};
    BeginTextureMode(view);
    ClearBackground(BLACK);
    BeginMode3D(camera);
    // Cube at x 0.5..1.5, scaled x2 -> 1..3, turned 90 deg about z -> y 1..3, moved +2 in x.
    DrawModelEx(model, Vector3{2, 0, 0}, Vector3{0, 0, 1}, 90.0f, Vector3{2, 1, 1}, Color{255, 255, 255, 255});
    EndMode3D();
    EndTextureMode();
    Image image = platform_testing::readRenderTexture(view);
    // Expected footprint: x 1.5..2.5 (pixels 23-24), y 1..3 up (pixels 14-17).
    for (int y = 0; y < 40; y++) {
        for (int x = 0; x < 40; x++) {
            const bool inside = x >= 23 && x <= 24 && y >= 14 && y <= 17;
            ASSERT_EQ(pixelAt(image, x, y).r > 127, inside) << x << "," << y;
        }
    }
    UnloadImage(image);
    UnloadModel(model);
    UnloadRenderTexture(view);
}

TEST_F(Render, ModelTintIsTruncatedProduct)
{
    Model model = LoadModelFromMesh(GenMeshCube(4.0f, 4.0f, 4.0f));
    model.materials[0].maps[MAP_DIFFUSE].color = Color{200, 100, 255, 255};
    const Camera3D camera = {{0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 4.0f, CAMERA_ORTHOGRAPHIC};
    BeginTextureMode(target);
    ClearBackground(BLACK);
    BeginMode3D(camera);
    DrawModel(model, Vector3{0, 0, 0}, 1.0f, Color{128, 255, 3, 255});
    EndMode3D();
    EndTextureMode();
    Image image = platform_testing::readRenderTexture(target);
    const Color c = pixelAt(image, 4, 4);
    EXPECT_NEAR(c.r, 100, 1); // 200 * 128 / 255 = 100.4
    EXPECT_EQ(c.g, 100);
    EXPECT_NEAR(c.b, 3, 1);
    EXPECT_EQ(model.materials[0].maps[MAP_DIFFUSE].color.r, 200) << "material colour restored";
    UnloadImage(image);
    UnloadModel(model);
}

// BeginMode3D takes its aspect from the render texture, not the window.
TEST_F(Render, PerspectiveAspectFollowsTheTarget)
{
    RenderTexture2D wide = LoadRenderTexture(64, 32);
    Model model = LoadModelFromMesh(GenMeshCube(1.0f, 1.0f, 0.0f));
    // fovy 90 at distance 1: the view spans y -1..1 and, at aspect 2, x -2..2.
    const Camera3D camera = {{0, 0, 1}, {0, 0, 0}, {0, 1, 0}, 90.0f, CAMERA_PERSPECTIVE};
    BeginTextureMode(wide);
    ClearBackground(BLACK);
    BeginMode3D(camera);
    DrawModel(model, Vector3{0, 0, 0}, 1.0f, WHITE);
    EndMode3D();
    EndTextureMode();
    Image image = platform_testing::readRenderTexture(wide);
    int width = 0, height = 0;
    for (int x = 0; x < 64; x++)
        width += pixelAt(image, x, 16).r > 127;
    for (int y = 0; y < 32; y++)
        height += pixelAt(image, 32, y).r > 127;
    EXPECT_EQ(width, 16); // 16 px per unit both ways: the unit quad stays square
    EXPECT_EQ(height, 16);
    UnloadImage(image);
    UnloadModel(model);
    UnloadRenderTexture(wide);
}
