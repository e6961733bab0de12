/*
 * Checks the widgets that take no input: images, single texts and block texts. Rectangles and
 * positions are read back directly, while visibility and clipping are judged by which canvas
 * pixels are lit. Default-built and empty widgets are included, since they must accept the same
 * calls and leave the canvas black.
 */
#include <gtest/gtest.h>

#include <string>

#include "raylib.h"
#include "ui/UiBlockText.h"
#include "ui/UiFixtures.h"
#include "ui/UiImage.h"
#include "ui/UiText.h"

using namespace vorel_game;

namespace {

const Color red{200, 0, 0, 255};
const Color green{0, 220, 0, 255};

class UiStaticWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override { orvane_test::ensureWindow(); }
};

// The corner is the centre minus half the size. For size 5 at 10 that is 10 - 2.5 = 7.5, so odd
// sizes keep their half pixel.
TEST_F(UiStaticWidgetsTest, ImageRectangleFollowsItsCentre)
{
    struct Case {
        int size;
        Vector2 centre;
        Rectangle expected;
    };
    const Case cases[] = {
        {64, {32.0f, 32.0f}, {0.0f, 0.0f, 64.0f, 64.0f}},
        {64, {80.0f, 32.0f}, {48.0f, 0.0f, 64.0f, 64.0f}},
        {5, {10.0f, 10.0f}, {7.5f, 7.5f, 5.0f, 5.0f}},
    };
    for (const auto& c : cases) {
        // The image is built at (1, 1), a centre no case uses, so the expected rectangle can come
        // only from setPosition.
        UiImage image(orvane_test::solidImage("static_" + std::to_string(c.size), c.size, c.size, red), {1.0f, 1.0f});
        image.setPosition(c.centre);
        const Rectangle r = image.getRectangle();
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.size;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.size;
        EXPECT_FLOAT_EQ(r.width, c.expected.width) << c.size;
        EXPECT_FLOAT_EQ(r.height, c.expected.height) << c.size;
    }
}

TEST_F(UiStaticWidgetsTest, ImageMovedOffTheCanvasShowsOnlyItsLeftColumns)
{
    orvane_test::TestCanvas canvas;
    UiImage image(orvane_test::solidImage("static_64", 64, 64, red), {32.0f, 32.0f});
    canvas.draw([&] { image.draw(); });
    EXPECT_TRUE(orvane_test::sameColor(canvas.at(0, 0), red));
    EXPECT_TRUE(orvane_test::sameColor(canvas.at(63, 63), red));

    // Centre 80 puts the left edge at 80 - 32 = 48, so 16 of the 64 columns remain on the canvas.
    // Column 47 must be black again, which also relies on the canvas being cleared for each
    // drawing.
    image.setPosition(Vector2{80.0f, 32.0f});
    canvas.draw([&] { image.draw(); });
    EXPECT_TRUE(canvas.isBlack(47, 32));
    EXPECT_TRUE(orvane_test::sameColor(canvas.at(48, 32), red));
}

// Without a picture the position stays at the origin, whatever is set.
TEST_F(UiStaticWidgetsTest, DefaultImageIgnoresSetPosition)
{
    UiImage image;
    image.setPosition(Vector2{5.0f, 6.0f});
    EXPECT_FLOAT_EQ(image.getPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(image.getPosition().y, 0.0f);
    EXPECT_FALSE(image.isLoaded());
}

TEST_F(UiStaticWidgetsTest, HiddenWidgetsDrawNothingAndComeBackUnchanged)
{
    orvane_test::TestCanvas canvas;
    UiImage image(orvane_test::solidImage("static_5", 5, 5, red), {10.0f, 10.0f});
    UiText text("WW", green, {30.0f, 30.0f}, GetFontDefault());
    UiBlockText block("W W W", green, Rectangle{2.0f, 40.0f, 20.0f, 20.0f}, GetFontDefault());
    // The last pass shows the widgets again, to prove that hiding lost neither picture, text nor
    // place.
    for (bool visible : {true, false, true}) {
        image.setVisible(visible);
        text.setVisible(visible);
        block.setVisible(visible);
        canvas.draw([&] {
            image.draw();
            text.draw();
            block.draw();
        });
        // The three areas do not overlap, so each check speaks for one widget.
        EXPECT_EQ(canvas.anyLit(7, 7, 12, 12), visible);
        EXPECT_EQ(canvas.anyLit(30, 30, 40, 35), visible);
        EXPECT_EQ(canvas.anyLit(2, 40, 22, 60), visible);
    }
    EXPECT_FLOAT_EQ(text.getPosition().x, 30.0f);
    EXPECT_EQ(text.getText(), "WW");
}

TEST_F(UiStaticWidgetsTest, EmptyOrNotLoadedTextsDrawNothing)
{
    orvane_test::TestCanvas canvas;
    // This text has a usable font but no characters; the two below have neither text nor font
    // given to them.
    const UiText empty("", green, {10.0f, 10.0f}, GetFontDefault());
    const UiText none;
    const UiBlockText noBlock;
    canvas.draw([&] {
        empty.draw();
        none.draw();
        noBlock.draw();
    });
    EXPECT_FALSE(canvas.anyLit(0, 0, 63, 63));
}

} // namespace
