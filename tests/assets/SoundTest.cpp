// The baked sounds, read back through the game's own loader: each as long as its recipe says,
// its peak below full scale, no DC offset, loops that run from their last sample into their first,
// and the synthesiser giving the same bytes again from the same text.
#include "platform_testing.h"
#include "support/HostileFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Baked {
    const char* file;
    float seconds;   // as the recipe or score makes it
    float tolerance; // seconds: a one-shot ends where its envelope closes
    bool loop;
};

const Baked baked[] = {
    {"ui_hover.wav", 0.013f, 0.002f, false},
    {"ui_press.wav", 0.036f, 0.002f, false},
    {"ui_choice.wav", 0.076f, 0.002f, false},
    {"ui_refuse.wav", 0.26f, 0.002f, false},
    {"gen_tick.wav", 0.026f, 0.002f, false},
    {"gen_ready.ogg", 1.082f, 0.002f, false},
    {"coins.wav", 0.231f, 0.002f, false},
    {"horn.ogg", 1.15f, 0.002f, false},
    {"weapon_clunk.wav", 0.121f, 0.002f, false},
    {"engine.wav", 0.5f, 0.0001f, true},
    {"rudder.wav", 0.4f, 0.0001f, true},
    {"traverse.wav", 0.4f, 0.0001f, true},
    {"sea.ogg", 6.0f, 0.0001f, true},
    {"title_theme.ogg", 32.0f, 0.0001f, true},
    {"sea_theme.ogg", 34.2857f, 0.0001f, true},
    {"scrape.ogg", 1.11f, 0.002f, false},
    {"labour.wav", 0.5f, 0.0001f, true},
    {"clip_start.wav", 0.132f, 0.002f, false},
    {"clip_stop.wav", 0.132f, 0.002f, false},
};

std::vector<float> samplesOf(const Wave& wave)
{
    std::vector<float> samples(wave.sampleCount);
    const short* data = (const short*)wave.data;
    for (size_t i = 0; i < samples.size(); i++)
        samples[i] = data[i] / 32768.0f;
    return samples;
}

class SoundTest : public ::testing::TestWithParam<Baked> {};

} // namespace

TEST_P(SoundTest, LengthPeakDcAndLoopJoin)
{
    const Baked& b = GetParam();
    SetTraceLogLevel(LOG_NONE);
    Wave wave = LoadWave((std::string("sounds/") + b.file).c_str());
    ASSERT_NE(wave.data, nullptr) << "the game could not read it";
    ASSERT_EQ(wave.channels, 1u);
    const std::vector<float> s = samplesOf(wave);
    UnloadWave(wave);
    EXPECT_NEAR((float)s.size() / wave.sampleRate, b.seconds, b.tolerance);

    float peak = 0.0f;
    double sum = 0.0;
    for (float v : s) {
        peak = std::max(peak, std::fabs(v));
        sum += v;
    }
    // Never clipped: the codec's ringing stays below full scale too. (A recipe's peak is at most
    // 0.9; how the sounds add up in the mix is measured on a recording, by the e2e loudness test.)
    EXPECT_LT(peak, 0.95f);
    EXPECT_GT(peak, 0.05f) << "too quiet to hear";
    EXPECT_LT(std::fabs(sum / s.size()), 0.01 * peak) << "DC offset";
    if (!b.loop) {
        // A one-shot ends at silence, so it stops without a click.
        EXPECT_LT(std::fabs(s.back()), 0.01f);
        return;
    }
    // The step from the last sample to the first is no larger than the steps inside the loop.
    std::vector<float> steps;
    for (size_t i = 1; i < s.size(); i++)
        steps.push_back(std::fabs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    const float usual = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::fabs(s.front() - s.back()), usual) << "the loop's join clicks";
}

INSTANTIATE_TEST_SUITE_P(Baked, SoundTest, ::testing::ValuesIn(baked), [](const ::testing::TestParamInfo<Baked>& info) {
    std::string name = info.param.file;
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
});

TEST(SoundBaking, TheSameTextGivesTheSameBytes)
{
    char pattern[] = "/tmp/orvane_synth_XXXXXX";
    const std::string dir = mkdtemp(pattern);
    for (const char* source : {"ui_press.sfx", "sea.sfx", "sea_theme.score"}) {
        SCOPED_TRACE(source);
        const std::string name = std::string(source).substr(0, std::string(source).find('.'));
        const std::string baked =
            std::string("sounds/") + name + (std::string(source) == "ui_press.sfx" ? ".wav" : ".ogg");
        const std::string again = dir + "/" + baked.substr(7);
        const std::string command =
            std::string(ORVANE_SYNTHC) + " " + ORVANE_SOUND_SOURCES + "/" + source + " " + again;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        EXPECT_TRUE(orvane_test::readFile(again) == orvane_test::readFile(baked));
        unlink(again.c_str());
    }
    rmdir(dir.c_str());
}
