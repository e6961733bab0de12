/*
 * Drives a UiButton through scripted mouse frames and checks its state, click and held flags, hit
 * area and drawing. A frame is a leftButton call, then update with the mouse position, then the
 * checks; the order matters because the button state is scripted for the update that follows. The
 * states in the tables are 0 for normal, 1 for hovered and 2 for pressed, and the three colours
 * tell them apart on the canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raylib.h"
#include "ui/UiButton.h"
#include "ui/UiFixtures.h"

using vorel_game::UiButton;

namespace {

// A 6x6 button centred at (10, 10): its hit area is (7, 7) to (13, 13), edges included.
const Vector2 centre{10.0f, 10.0f};
// This file's own pair of points: the button's centre, and a point 7 pixels past its far edge at
// 13 on both axes.
const Vector2 on{10.0f, 10.0f};
const Vector2 off{20.0f, 20.0f};
const Color normalColor{200, 0, 0, 255};
const Color hoveredColor{0, 200, 0, 255};
const Color pressedColor{0, 0, 200, 255};

// Some tests here never script the mouse and count on SetUp having released it; the last scenario
// of FrameSequences ends with the button down.
class UiButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane_test::ensureWindow();
        orvane_test::leftButton(false);
    }

    // solidImage keeps an existing file of the same name, so all calls share three images. A look
    // of another size or colour needs a new name.
    static UiButton makeButton(Vector2 at = centre)
    {
        return UiButton(orvane_test::solidImage("button_normal", 6, 6, normalColor),
                        orvane_test::solidImage("button_hovered", 6, 6, hoveredColor),
                        orvane_test::solidImage("button_pressed", 6, 6, pressedColor), at);
    }
};

// One frame: the first three fields are fed in, the last three are what the button must report
// after the update.
struct Step {
    Vector2 mouse;
    bool down;
    bool visible;
    int state;
    bool clicked;
    bool held;
};

struct Scenario {
    const char* what;
    std::vector<Step> steps;
};

// A click needs both the press and the release over the button. A press that began on it keeps
// state 2 while the mouse is away, and releasing there falls to 0 without a click. A press that
// began outside leaves the state at 0 even over the button. A hidden update freezes the state, so
// in the fifth scenario the release made while hidden is noticed in the next visible frame, and
// counts as a click there.
TEST_F(UiButtonTest, FrameSequences)
{
    const std::vector<Scenario> scenarios = {
        {"click, and the click lasts one update",
         {{on, false, true, 1, false, false},
          {on, true, true, 2, false, true},
          {on, false, true, 1, true, false},
          {on, false, true, 1, false, false}}},
        {"press on, slide off and back, release on",
         {{on, false, true, 1, false, false},
          {on, true, true, 2, false, true},
          {off, true, true, 2, false, true},
          {on, true, true, 2, false, true},
          {on, false, true, 1, true, false}}},
        {"press on, release outside",
         {{on, false, true, 1, false, false},
          {on, true, true, 2, false, true},
          {off, true, true, 2, false, true},
          {off, false, true, 0, false, false},
          {on, false, true, 1, false, false}}},
        {"press outside, slide on, release on",
         {{off, true, true, 0, false, false},
          {on, true, true, 0, false, false},
          {on, false, true, 1, false, false},
          {on, false, true, 1, false, false}}},
        {"hidden keeps its state and reports nothing",
         {{on, false, true, 1, false, false},
          {on, true, true, 2, false, true},
          {off, false, false, 2, false, true},
          {on, false, true, 1, true, false}}},
        {"a click is cleared by a hidden update",
         {{on, false, true, 1, false, false},
          {on, true, true, 2, false, true},
          {on, false, true, 1, true, false},
          {on, true, false, 1, false, false}}},
    };
    for (const auto& scenario : scenarios) {
        // A new button for each scenario, so that no press or click carries over; within a
        // scenario the frames build on each other.
        UiButton button = makeButton();
        for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
            const Step& step = scenario.steps[i];
            orvane_test::leftButton(step.down);
            button.setVisible(step.visible);
            button.update(step.mouse);
            EXPECT_EQ(button.getState(), step.state) << scenario.what << ", frame " << i + 1;
            EXPECT_EQ(button.wasClicked(), step.clicked) << scenario.what << ", frame " << i + 1;
            EXPECT_EQ(button.isHeld(), step.held) << scenario.what << ", frame " << i + 1;
        }
    }
}

// The mouse sits at (0, 0), where an empty rectangle at the origin would still count as hit if its
// edges are included.
TEST_F(UiButtonTest, NotLoadedNeverReacts)
{
    UiButton button;
    for (bool down : {false, true, false}) {
        orvane_test::leftButton(down);
        button.update(Vector2{0.0f, 0.0f});
        EXPECT_EQ(button.getState(), 0);
        EXPECT_FALSE(button.wasClicked());
    }
}

// Four corners that must hit and four points 0.01 outside, one per side. A half-open test would
// fail at 13.
TEST_F(UiButtonTest, HitAreaEdgesAreInclusive)
{
    const std::vector<std::pair<Vector2, bool>> cases = {
        {{7.0f, 7.0f}, true},    {{13.0f, 13.0f}, true},   {{7.0f, 13.0f}, true},   {{13.0f, 7.0f}, true},
        {{6.99f, 10.0f}, false}, {{13.01f, 10.0f}, false}, {{10.0f, 6.99f}, false}, {{10.0f, 13.01f}, false},
    };
    for (const auto& c : cases) {
        UiButton button = makeButton();
        button.update(c.first);
        EXPECT_EQ(button.getState() == 1, c.second) << c.first.x << ", " << c.first.y;
    }
}

TEST_F(UiButtonTest, DrawsTheLookOfItsStateAndTheLabelOnlyWhileHovered)
{
    // The frames are pairs of mouse position and button, run in order before the drawing. The
    // pressed case hovers first, so that its press starts over the button.
    struct Case {
        const char* what;
        std::vector<std::pair<Vector2, bool>> frames;
        std::string label;
        Color look;
        bool caption;
    };
    const std::vector<Case> cases = {
        {"normal", {{off, false}}, "Go", normalColor, false},
        {"hovered", {{on, false}}, "Go", hoveredColor, true},
        {"pressed", {{on, false}, {on, true}}, "Go", pressedColor, false},
        {"hovered without a label", {{on, false}}, "", hoveredColor, false},
    };
    orvane_test::TestCanvas canvas;
    for (const auto& c : cases) {
        UiButton button = makeButton();
        button.setLabel(c.label);
        // From the centre (10, 10) this puts the label at (2, 20), below the button's last row, so
        // a lit pixel in the rectangle checked below can come from the caption alone.
        button.setLabelOffset(Vector2{-8.0f, 10.0f});
        button.setLabelFont(GetFontDefault());
        for (const auto& frame : c.frames) {
            orvane_test::leftButton(frame.second);
            button.update(frame.first);
        }
        canvas.draw([&] { button.draw(); });
        EXPECT_TRUE(orvane_test::sameColor(canvas.at(10, 10), c.look)) << c.what;
        EXPECT_EQ(canvas.anyLit(2, 20, 30, 30), c.caption) << c.what;
    }
}

// Flooring would start at -3 and end at column 2, leaving column 3 black. Column 4 must be black,
// which rules out a start further right.
TEST_F(UiButtonTest, DrawsAtTheCornerTruncatedTowardZero)
{
    // Centred at x 0.5 the normal rectangle starts at -2.5 and is drawn from -2: columns 0 to 3.
    orvane_test::TestCanvas canvas;
    UiButton button = makeButton(Vector2{0.5f, 10.0f});
    EXPECT_FLOAT_EQ(button.getNormalRectangle().x, -2.5f);
    canvas.draw([&] { button.draw(); });
    EXPECT_TRUE(orvane_test::sameColor(canvas.at(3, 10), normalColor));
    EXPECT_TRUE(canvas.isBlack(4, 10));
}

// (30, 30) lies outside the first hit area, so hovering there shows that the area moved along. A
// button without images ignores the call and stays at 0.
TEST_F(UiButtonTest, SetPositionMovesTheHitAreaOnlyWhenLoaded)
{
    UiButton button = makeButton();
    button.setPosition(Vector2{30.0f, 30.0f});
    button.update(Vector2{30.0f, 30.0f});
    EXPECT_EQ(button.getState(), 1);

    UiButton empty;
    empty.setPosition(Vector2{30.0f, 30.0f});
    EXPECT_FLOAT_EQ(empty.getPosition().x, 0.0f);
}

} // namespace
