// The widget registry's cues go to the player its owner hands it, one a frame, a press before a
// hover; without a player it is silent.
#include <gtest/gtest.h>

#include <vector>

#include "ui/UiFixtures.h"
#include "ui/UiHandler.h"

using vorel_game::SoundCue;
using vorel_game::UiHandler;
using vorel_game::UiPushButton;

namespace {

class UiSoundsTest : public orvane_test::ButtonTest {};

} // namespace

TEST_F(UiSoundsTest, TheOwnersPlayerHearsHoverAndPress)
{
    UiHandler registry;
    std::vector<SoundCue> heard;
    registry.setSoundPlayer([&heard](SoundCue cue) { heard.push_back(cue); });
    registry.addPushButton(orvane_test::fourLookButton<UiPushButton>("sounds", orvane_test::on));
    registry.update(orvane_test::off);
    EXPECT_TRUE(heard.empty()) << "nothing hovered, nothing heard";
    registry.update(orvane_test::on);
    ASSERT_EQ(heard, std::vector<SoundCue>{SoundCue::hover});
    orvane_test::leftButton(true);
    registry.update(orvane_test::on);
    EXPECT_EQ(heard, (std::vector<SoundCue>{SoundCue::hover, SoundCue::choice}));
}

TEST_F(UiSoundsTest, WithoutAPlayerTheRegistryIsSilent)
{
    UiHandler registry;
    registry.addPushButton(orvane_test::fourLookButton<UiPushButton>("sounds", orvane_test::on));
    registry.update(orvane_test::on);
    orvane_test::leftButton(true);
    registry.update(orvane_test::on);
    EXPECT_EQ(registry.getPushButton(1).getState(), 3) << "it still works, unheard";
}
