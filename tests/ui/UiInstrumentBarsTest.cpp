/*
 * Checks the compass bar, which shows a 20 pixel wide window of a longer strip, and the control
 * bar, whose cursor slides along a bar. For both, one test compares the rectangles computed from a
 * value with a table, and another draws the widget and compares pixels. The arithmetic they share
 * with the code under test is small: the compass moves one strip column per 9 degrees, and a
 * cursor moves half the bar's length per unit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "raylib.h"
#include "ui/UiCompassBar.h"
#include "ui/UiControlBar.h"
#include "ui/UiFixtures.h"

using namespace vorel_game;

namespace {

const Color grey{90, 90, 90, 255};
const Color white{250, 250, 250, 255};

// No mouse reset is needed, as no test here calls update on a widget.
class UiInstrumentBarsTest : public ::testing::Test {
protected:
    void SetUp() override { orvane_test::ensureWindow(); }
};

// The heading is wrapped into 0 to 360, and the source x is 54 - heading / 9. So -90 becomes 270,
// which is 30 columns, and x is 24. Within that range x stays between 14 and 54, so the 20 pixel
// window never leaves the 80 pixel strip.
TEST_F(UiInstrumentBarsTest, CompassWindowFollowsTheHeading)
{
    struct Case {
        float set;
        float heading;
        float sourceX;
    };
    const std::vector<Case> cases = {
        {0.0f, 0.0f, 54.0f},
        {-90.0f, 270.0f, 24.0f},
        {720.0f, 0.0f, 54.0f},
        {359.0f, 359.0f, 14.111111f},
        {90.0f, 90.0f, 44.0f},
        {-720.5f, 359.5f, 14.055555f},
        // Angles a turn-by-turn wrap could never bring down (2^40 is 16 past a whole turn), and
        // angles with no direction at all.
        {0x1p40f, 16.0f, 52.222222f},
        {-0x1p40f, 344.0f, 15.777778f},
        {INFINITY, 0.0f, 54.0f},
        {-INFINITY, 0.0f, 54.0f},
        {NAN, 0.0f, 54.0f},
    };
    const std::string strip = orvane_test::solidImage("compass_strip", 80, 5, grey);
    // Before setHeading is called the source starts at 12, though the heading reads 0; setting 0
    // moves it to 54, so even the first row of the table checks a change.
    const UiCompassBar fresh(strip, Vector2{52.0f, 4.0f});
    EXPECT_FLOAT_EQ(fresh.getSourceRectangle().x, 12.0f);
    EXPECT_FLOAT_EQ(fresh.getHeading(), 0.0f);
    // The centre (52, 4) less half of 20 x 5 gives the corner (42, 1.5); the rectangle keeps the
    // fraction.
    const Rectangle window = fresh.getDestinationRectangle();
    EXPECT_FLOAT_EQ(window.x, 42.0f);
    EXPECT_FLOAT_EQ(window.y, 1.5f);
    EXPECT_FLOAT_EQ(window.width, 20.0f);
    EXPECT_FLOAT_EQ(window.height, 5.0f);
    for (const auto& c : cases) {
        // A copy for each case, so that no heading depends on the one before.
        UiCompassBar compass = fresh;
        compass.setHeading(c.set);
        EXPECT_NEAR(compass.getHeading(), c.heading, 1e-3f) << c.set;
        EXPECT_NEAR(compass.getSourceRectangle().x, c.sourceX, 1e-3f) << c.set;
        EXPECT_FLOAT_EQ(compass.getSourceRectangle().width, 20.0f) << c.set;
    }
}

// Canvas pixels of the compass window and the strip column each one shows: the window keeps the
// pixels it always covered (x 42..61, y 2..6 for the carrier view's compass at (53, 5)), and the
// tape moves in whole columns, the nearest to the heading's.
const int windowLeft = 42;
const int windowTop = 2;

// Rounds to the nearest column. Heading 4.4 gives 53.51 and so column 54 at the window's left
// edge, while 4.6 gives 53.49 and column 53, which is why the headings tested include pairs on
// both sides of such steps.
int stripColumnAt(float heading, int canvasX)
{
    return static_cast<int>(std::lround(54.0f - heading / 9.0f)) + canvasX - windowLeft;
}

TEST_F(UiInstrumentBarsTest, CompassShowsWholeStripColumnsAtEveryHeading)
{
    // Every 3 degrees over a full turn, and either side of where the tape steps to the next column.
    std::vector<float> headings;
    for (int degrees = 0; degrees < 360; degrees += 3) {
        headings.push_back(static_cast<float>(degrees));
    }
    for (float near : {4.4f, 4.6f, 13.4f, 13.6f, 355.4f, 355.6f, 359.9f}) {
        headings.push_back(near);
    }
    // The path is relative, so the test must run from the folder that holds images. The strip is
    // loaded a second time as an image to have its pixels at hand for comparison.
    Image strip = LoadImage("images/compass_bar.png");
    ASSERT_NE(strip.data, nullptr);
    orvane_test::TestCanvas canvas;
    UiCompassBar compass("images/compass_bar.png", Vector2{53.0f, 5.0f});
    for (float heading : headings) {
        compass.setHeading(heading);
        canvas.draw([&] { compass.draw(); });
        // Mismatches are counted and the first one kept, which gives one message per heading
        // instead of up to 4096.
        int wrong = 0;
        std::string first;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                // Pixels outside the window are compared with black, so drawing beyond its edges
                // fails as well.
                const bool inWindow = x >= windowLeft && x < windowLeft + 20 && y >= windowTop && y < windowTop + 5;
                const Color expected =
                    inWindow ? orvane_test::pixelAt(strip, stripColumnAt(heading, x), y - windowTop) : BLACK;
                if (!orvane_test::sameColor(canvas.at(x, y), expected)) {
                    if (wrong++ == 0) {
                        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                    }
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "heading " << heading << ": " << wrong << " pixels differ from the strip, first at "
                            << first;
    }
    UnloadImage(strip);
}

struct CursorCase {
    bool horizontal;
    int barWidth;
    int barHeight;
    Vector2 centre;
    float value;
    Rectangle cursor;
};

// At 0 the cursor is centred on the bar: 32 - 2 = 30. A positive value moves it left or up by
// value times half the length, the half being a whole number: 31 gives 15, so 0.5 puts x at 30 -
// 7.5 = 22.5. Values are not clamped, and 2.0 takes the cursor to 0, past the bar's end.
TEST_F(UiInstrumentBarsTest, CursorsMoveByHalfTheBarPerUnit)
{
    const std::vector<CursorCase> cases = {
        {true, 31, 2, {32.0f, 54.0f}, 0.0f, {30.0f, 52.0f, 4.0f, 4.0f}},
        {true, 31, 2, {32.0f, 54.0f}, 0.5f, {22.5f, 52.0f, 4.0f, 4.0f}},
        {true, 31, 2, {32.0f, 54.0f}, -1.0f, {45.0f, 52.0f, 4.0f, 4.0f}},
        {true, 31, 2, {32.0f, 54.0f}, 2.0f, {0.0f, 52.0f, 4.0f, 4.0f}},
        {false, 2, 40, {5.0f, 32.0f}, -1.0f, {3.0f, 50.0f, 4.0f, 4.0f}},
        {false, 2, 40, {5.0f, 32.0f}, 1.0f, {3.0f, 10.0f, 4.0f, 4.0f}},
        {false, 2, 41, {5.0f, 32.0f}, 0.0f, {3.0f, 30.0f, 4.0f, 4.0f}},
    };
    const std::string cursor = orvane_test::solidImage("bar_cursor", 4, 4, white);
    for (const auto& c : cases) {
        // The size is in the name because an existing file is reused whatever size is asked for.
        const std::string bar = orvane_test::solidImage(
            "bar_" + std::to_string(c.barWidth) + "x" + std::to_string(c.barHeight), c.barWidth, c.barHeight, grey);
        UiControlBar control(c.horizontal ? UiControlBar::Axis::horizontal : UiControlBar::Axis::vertical, bar, cursor,
                             c.centre);
        control.setValue(c.value);
        const Rectangle r = control.getCursorRectangle();
        const float stored = control.getValue();
        const char* kind = c.horizontal ? "turn rate" : "velocity";
        EXPECT_FLOAT_EQ(stored, c.value) << kind << " " << c.value;
        EXPECT_FLOAT_EQ(r.x, c.cursor.x) << kind << " " << c.value;
        EXPECT_FLOAT_EQ(r.y, c.cursor.y) << kind << " " << c.value;
        EXPECT_FLOAT_EQ(r.width, c.cursor.width) << kind << " " << c.value;
        EXPECT_FLOAT_EQ(r.height, c.cursor.height) << kind << " " << c.value;
    }
}

TEST_F(UiInstrumentBarsTest, BarsDrawTheCursorOverTheBar)
{
    orvane_test::TestCanvas canvas;
    UiControlBar bar(UiControlBar::Axis::horizontal, orvane_test::solidImage("bar_31x2", 31, 2, grey),
                     orvane_test::solidImage("bar_cursor", 4, 4, white), Vector2{32.0f, 54.0f});
    canvas.draw([&] { bar.draw(); });
    // The cursor at rest covers columns 30 to 33, so (31, 53) lies on both and must be white,
    // while (20, 53) lies on the bar alone.
    EXPECT_TRUE(orvane_test::sameColor(canvas.at(31, 53), white));
    EXPECT_TRUE(orvane_test::sameColor(canvas.at(20, 53), grey));
    bar.setVisible(false);
    canvas.draw([&] { bar.draw(); });
    EXPECT_FALSE(canvas.anyLit(0, 40, 63, 63));
}

} // namespace
