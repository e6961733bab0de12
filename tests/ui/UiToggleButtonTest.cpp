/*
 * Drives toggle buttons frame by frame with a scripted mouse and checks the state number, the on
 * flag and the drawn pixels. The state combines two facts: 2 is added while the button is on and 1
 * while it is hovered, so hovered and on reads 3. A button recomputes it in update, so each test
 * sets its inputs first, updates, then looks. The last test puts toggles in a group, whose active
 * id is kept apart from the buttons' own on flags.
 */
#include <gtest/gtest.h>

#include <vector>

#include "raylib.h"
#include "ui/UiFixtures.h"
#include "ui/UiToggleButton.h"
#include "ui/UiToggleButtonGroup.h"

using vorel_game::UiToggleButton;
using vorel_game::UiToggleButtonGroup;

namespace {

using orvane_test::looks;
using orvane_test::off;
using orvane_test::on;

UiToggleButton makeToggle(Vector2 centre)
{
    return orvane_test::fourLookButton<UiToggleButton>("toggle", centre);
}

class UiToggleButtonTest : public orvane_test::ButtonTest {};

// One frame: the first three fields are the input, the last two what must hold after the update.
struct Step {
    Vector2 mouse;
    bool down;
    bool visible;
    int state;
    bool isOn;
};

struct Scenario {
    const char* what;
    std::vector<Step> steps;
};

TEST_F(UiToggleButtonTest, FrameSequences)
{
    // In the last scenario the hidden frames keep state 3 even with the mouse away; the first
    // visible update drops the hover and gives 2.
    const std::vector<Scenario> scenarios = {
        {"each press flips once, however long it is held",
         {{on, false, true, 1, false},
          {on, true, true, 3, true},
          {on, true, true, 3, true},
          {on, true, true, 3, true},
          {on, false, true, 3, true},
          {on, true, true, 1, false},
          {on, false, true, 1, false},
          {off, false, true, 0, false}}},
        {"a press that begins outside flips nothing",
         {{off, true, true, 0, false}, {on, true, true, 1, false}, {on, false, true, 1, false}}},
        {"hidden keeps its on-state and ignores presses",
         {{on, true, true, 3, true},
          {on, false, true, 3, true},
          {on, true, false, 3, true},
          {off, false, false, 3, true},
          {off, false, true, 2, true}}},
    };
    for (const auto& scenario : scenarios) {
        // Each scenario gets a fresh button, but the mouse is shared, so every list ends with the
        // button released and the next press counts as new.
        UiToggleButton button = makeToggle(on);
        for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
            const Step& step = scenario.steps[i];
            orvane_test::leftButton(step.down);
            button.setVisible(step.visible);
            button.update(step.mouse);
            EXPECT_EQ(button.getState(), step.state) << scenario.what << ", frame " << i + 1;
            EXPECT_EQ(button.isOn(), step.isOn) << scenario.what << ", frame " << i + 1;
        }
    }
}

TEST_F(UiToggleButtonTest, SetOnShowsAtTheNextUpdate)
{
    UiToggleButton button = makeToggle(on);
    button.update(off);
    button.setOn(true);
    // Still 0, because setOn changes the flag but not the state until update runs.
    EXPECT_EQ(button.getState(), 0);
    button.update(off);
    EXPECT_EQ(button.getState(), 2);
}

TEST_F(UiToggleButtonTest, HoveredOnCoversItsOwnCaption)
{
    // The caption lies inside the switch: hovered-off draws it over the look, hovered-on under it.
    orvane_test::TestCanvas canvas;
    for (bool isOn : {false, true}) {
        UiToggleButton button = makeToggle(on);
        button.setLabel("W");
        button.setLabelOffset(Vector2{-2.0f, -2.0f});
        button.setLabelFont(GetFontDefault());
        button.setOn(isOn);
        button.update(on);
        canvas.draw([&] { button.draw(); });
        bool captionOverLook = false;
        for (int y = 8; y < 13; ++y) {
            for (int x = 8; x < 13; ++x) {
                // A single pixel that differs from the plain look colour of the current state, 1
                // or 3, proves the caption is on top.
                captionOverLook = captionOverLook || !orvane_test::sameColor(canvas.at(x, y), looks[button.getState()]);
            }
        }
        EXPECT_EQ(captionOverLook, !isOn) << "on " << isOn;
    }
}

TEST_F(UiToggleButtonTest, GroupSelectionMovesOnlyBySetActiveId)
{
    UiToggleButtonGroup group;
    const int first = group.addButton(makeToggle(Vector2{10.0f, 10.0f}));
    const int second = group.addButton(makeToggle(Vector2{20.0f, 10.0f}));
    EXPECT_EQ(group.getActiveId(), first);
    EXPECT_TRUE(group.getButton(first).isOn());
    EXPECT_FALSE(group.getButton(second).isOn());

    orvane_test::leftButton(true);
    group.update(Vector2{20.0f, 10.0f});
    orvane_test::leftButton(false);
    group.update(Vector2{20.0f, 10.0f});
    EXPECT_EQ(group.getActiveId(), first);
    // The click turned the second button on without making it active.
    EXPECT_TRUE(group.getButton(second).isOn());

    group.setActiveId(second);
    EXPECT_EQ(group.getActiveId(), second);
    EXPECT_FALSE(group.getButton(first).isOn());

    group.clear();
    EXPECT_EQ(group.getActiveId(), 0);
    EXPECT_TRUE(group.getIds().empty());
    const int next = group.addButton(makeToggle(Vector2{10.0f, 10.0f}));
    // Two ids were given out before the clear, and numbering goes on from there, so old ids are
    // not reused.
    EXPECT_EQ(next, 3);
    EXPECT_TRUE(group.getButton(next).isOn());
}

} // namespace
