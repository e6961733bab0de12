/*
 * Checks UiPushButton by itself and in a UiPushButtonGroup, which keeps one of its buttons active,
 * like radio buttons. A push button becomes active at the press, not at the release, and a further
 * press does not turn it off; in a group, choosing another button does. The state is 0 or 1 while
 * inactive and 2 or 3 while active, the odd ones hovered, and it doubles as the index into looks.
 * As in the other button tests, leftButton comes before the update that reads it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "raylib.h"
#include "ui/UiFixtures.h"
#include "ui/UiPushButton.h"
#include "ui/UiPushButtonGroup.h"

using vorel_game::UiPushButton;
using vorel_game::UiPushButtonGroup;

namespace {

using orvane_test::looks;
using orvane_test::off;
using orvane_test::on;

// The file prefix is fixed, so all push buttons here share the same four images and differ in
// their centre alone.
UiPushButton makePushButton(Vector2 centre)
{
    return orvane_test::fourLookButton<UiPushButton>("push", centre);
}

// Takes the window and the released mouse button from ButtonTest, under a suite name of its own.
class UiPushButtonTest : public orvane_test::ButtonTest {};

// One frame: mouse and down go in, the rest is expected after the update. In these tables latched
// follows the mouse button wherever the pointer is, and that is how a press already under way is
// told from a new one.
struct Step {
    Vector2 mouse;
    bool down;
    int state;
    bool active;
    bool latched;
};

struct Scenario {
    const char* what;
    bool startActive;
    std::vector<Step> steps;
};

// In the second scenario the press starts outside and latches there. Sliding on then shows the
// hovered state 1 but selects nothing, because only a press that begins over the button counts.
// Releasing clears the latch and leaves the active flag as it was.
TEST_F(UiPushButtonTest, FrameSequences)
{
    const std::vector<Scenario> scenarios = {
        {"selected at the press, holding and releasing change nothing",
         false,
         {{on, false, 1, false, false},
          {on, true, 3, true, true},
          {on, true, 3, true, true},
          {on, false, 3, true, false},
          {off, false, 2, true, false}}},
        {"a press that begins outside selects nothing",
         false,
         {{off, true, 0, false, true}, {on, true, 1, false, true}, {on, false, 1, false, false}}},
        {"a press outside an active button keeps it active",
         true,
         {{off, true, 2, true, true}, {off, false, 2, true, false}}},
        {"pressing the active button again changes nothing",
         true,
         {{on, false, 3, true, false}, {on, true, 3, true, true}, {on, false, 3, true, false}}},
    };
    for (const auto& scenario : scenarios) {
        UiPushButton button = makePushButton(on);
        // Set before the first update, so an active button starts its first frame in state 2 or 3.
        button.setActive(scenario.startActive);
        for (std::size_t i = 0; i < scenario.steps.size(); ++i) {
            const Step& step = scenario.steps[i];
            orvane_test::leftButton(step.down);
            button.update(step.mouse);
            EXPECT_EQ(button.getState(), step.state) << scenario.what << ", frame " << i + 1;
            EXPECT_EQ(button.isActive(), step.active) << scenario.what << ", frame " << i + 1;
            EXPECT_EQ(button.isLatched(), step.latched) << scenario.what << ", frame " << i + 1;
        }
    }
}

// Both get a full press and release at their own position: the hidden one at its centre, the empty
// one at the origin. The hidden one must not even show hovering, so its state stays 0.
TEST_F(UiPushButtonTest, HiddenOrNotLoadedNeverReacts)
{
    UiPushButton hidden = makePushButton(on);
    hidden.setVisible(false);
    UiPushButton empty;
    for (bool down : {false, true, false}) {
        orvane_test::leftButton(down);
        hidden.update(on);
        empty.update(Vector2{0.0f, 0.0f});
    }
    EXPECT_FALSE(hidden.isActive());
    EXPECT_EQ(hidden.getState(), 0);
    EXPECT_FALSE(empty.isActive());
}

TEST_F(UiPushButtonTest, DrawsTheLookOfItsStateAndTheLabelOnlyWhileHovered)
{
    // The four pairs of active flag and mouse position lead to states 0 to 3 in this order; active
    // and hovered, for example, is 2 + 1 = 3. No press is needed, since setActive does the
    // selecting.
    const std::vector<std::pair<bool, Vector2>> cases = {{false, off}, {false, on}, {true, off}, {true, on}};
    orvane_test::TestCanvas canvas;
    for (const auto& c : cases) {
        UiPushButton button = makePushButton(on);
        button.setLabel("Go");
        button.setLabelOffset(Vector2{-8.0f, 10.0f});
        button.setLabelFont(GetFontDefault());
        button.setActive(c.first);
        button.update(c.second);
        canvas.draw([&] { button.draw(); });
        const int state = button.getState();
        EXPECT_TRUE(orvane_test::sameColor(canvas.at(10, 10), looks[state])) << "state " << state;
        // The label starts at (2, 20), below the button, so this area is lit by the caption or not
        // at all.
        EXPECT_EQ(canvas.anyLit(2, 20, 30, 30), state == 1 || state == 3) << "state " << state;
    }
}

// One step of a group's life: a frame with the mouse over button `index` (or nowhere, -1)
// or a setActiveId of button `index`, then the index of the one active button.
struct GroupStep {
    const char* what;
    bool select;
    int index;
    bool down;
    int activeIndex;
};

// The steps run on one group, each starting where the last one ended, so their order matters.
// Pressing outside and sliding onto the first button must leave the third active: the press was
// latched before it got there.
TEST_F(UiPushButtonTest, GroupKeepsExactlyOneButtonActive)
{
    // The centres are 10 apart and the buttons 6 wide, giving hit areas 7 to 13, 17 to 23 and 27
    // to 33 in x. They don't overlap, so a mouse position is over one button at most.
    const std::vector<Vector2> centres = {{10.0f, 10.0f}, {20.0f, 10.0f}, {30.0f, 10.0f}};
    const std::vector<GroupStep> steps = {
        {"fresh group", true, 0, false, 0},
        {"hover the third", false, 2, false, 0},
        {"press the third", false, 2, true, 2},
        {"release", false, 2, false, 2},
        {"press the active one again", false, 2, true, 2},
        {"release", false, 2, false, 2},
        {"press outside", false, -1, true, 2},
        {"slide onto the first", false, 0, true, 2},
        {"release on it", false, 0, false, 2},
        {"setActiveId with the active id", true, 2, false, 2},
        {"setActiveId with another id", true, 1, false, 1},
    };
    UiPushButtonGroup group;
    std::vector<int> ids;
    for (const auto& centre : centres) {
        ids.push_back(group.addButton(makePushButton(centre)));
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(group.getIds(), ids);
    for (const auto& step : steps) {
        if (step.select) {
            // A selecting step does not touch the mouse, and its down value is not used.
            group.setActiveId(ids[static_cast<std::size_t>(step.index)]);
        } else {
            orvane_test::leftButton(step.down);
            group.update(step.index < 0 ? off : centres[static_cast<std::size_t>(step.index)]);
        }
        EXPECT_EQ(group.getActiveId(), ids[static_cast<std::size_t>(step.activeIndex)]) << step.what;
        // getActiveId alone would not show a button left active by mistake, so the flag of each
        // button is compared too.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            EXPECT_EQ(group.getButton(ids[i]).isActive(), static_cast<int>(i) == step.activeIndex)
                << step.what << ", button " << i;
        }
    }
}

// An active id of 0 means that the group is empty. The first button added becomes active without a
// press, also after clear. The ids go on from 1 and 2 to 3, so the old id 1 finds nothing and
// gives a button that is not loaded.
TEST_F(UiPushButtonTest, ClearedGroupStartsAgainWithNewIds)
{
    UiPushButtonGroup group;
    EXPECT_EQ(group.getActiveId(), 0);
    group.addButton(makePushButton(on));
    group.addButton(makePushButton(off));
    group.clear();
    EXPECT_EQ(group.getActiveId(), 0);
    EXPECT_TRUE(group.getIds().empty());

    const int id = group.addButton(makePushButton(on));
    EXPECT_EQ(id, 3);
    EXPECT_EQ(group.getActiveId(), id);
    EXPECT_TRUE(group.getButton(id).isActive());
    EXPECT_FALSE(group.getButton(1).isLoaded());
}

} // namespace
