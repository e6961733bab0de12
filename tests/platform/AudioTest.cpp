#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform_testing.h"
#include "support/HostileFiles.h"

using orvane_test::readFile;
using orvane_test::wavFile;
using orvane_test::writeFile;

// raylib 3.0's layouts on x86-64: game code and real raylib pass these by value between them.
static_assert(sizeof(Wave) == 24 && offsetof(Wave, data) == 16, "Wave layout");
static_assert(sizeof(AudioStream) == 24 && offsetof(AudioStream, buffer) == 16, "AudioStream layout");
static_assert(sizeof(Sound) == 32 && offsetof(Sound, stream) == 8, "Sound layout");
static_assert(sizeof(Music) == 48 && offsetof(Music, ctxData) == 8 && offsetof(Music, sampleCount) == 16 &&
                  offsetof(Music, loopCount) == 20 && offsetof(Music, stream) == 24,
              "Music layout");

namespace {

// The tests run with OpenAL Soft's null output (ALSOFT_DRIVERS=null): a device that mixes, unheard.
class Audio : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTraceLogLevel(LOG_NONE);
        InitAudioDevice();
    }
    void TearDown() override { CloseAudioDevice(); }
};

// Waits on the mixer, which plays in real time, until the condition holds or a few seconds pass.
template <typename Condition> bool within(double seconds, Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::string scratchDir()
{
    char pattern[] = "/tmp/orvane_audio_XXXXXX";
    return mkdtemp(pattern);
}

} // namespace

TEST_F(Audio, OurSoundsLoadInTheDeviceFormat)
{
    ASSERT_TRUE(IsAudioDeviceReady());
    Wave wave = LoadWave("sounds/ui_press.wav");
    ASSERT_NE(wave.data, nullptr);
    EXPECT_EQ(wave.sampleRate, 22050u);
    EXPECT_EQ(wave.channels, 1u);
    EXPECT_EQ(wave.sampleSize, 16u);
    EXPECT_EQ(wave.sampleCount, (readFile("sounds/ui_press.wav").size() - 44) / 2);
    // A Sound counts samples as the device plays them: 44.1 kHz stereo.
    Sound sound = LoadSoundFromWave(wave);
    EXPECT_EQ(sound.sampleCount, wave.sampleCount * 2 * 2);
    EXPECT_EQ(sound.stream.sampleRate, 44100u);
    EXPECT_EQ(sound.stream.channels, 2u);
    UnloadSound(sound);
    UnloadWave(wave);

    Music music = LoadMusicStream("sounds/title_theme.ogg");
    ASSERT_NE(music.stream.buffer, nullptr);
    EXPECT_EQ(music.loopCount, 0u);
    EXPECT_NEAR(GetMusicTimeLength(music), 32.0f, 0.01f);
    UnloadMusicStream(music);
}

TEST_F(Audio, ASoundPlaysToItsEndAndPlayingItAgainStartsItOver)
{
    Sound sound = LoadSound("sounds/ui_choice.wav");
    EXPECT_FALSE(IsSoundPlaying(sound));
    PlaySound(sound);
    EXPECT_TRUE(IsSoundPlaying(sound));
    EXPECT_TRUE(within(2.0, [&] { return !IsSoundPlaying(sound); }));
    PlaySound(sound);
    PlaySound(sound);
    EXPECT_TRUE(IsSoundPlaying(sound));
    StopSound(sound);
    EXPECT_FALSE(IsSoundPlaying(sound));
    UnloadSound(sound);
}

TEST_F(Audio, MusicLoopsUntilItsLoopCountIsPlayed)
{
    // The engine loop is half a second: streamed for well over that, it keeps playing, and the
    // time played wraps instead of running past the end.
    Music forever = LoadMusicStream("sounds/engine.wav");
    PlayMusicStream(forever);
    const auto start = std::chrono::steady_clock::now();
    bool wrapped = false;
    float last = 0.0f;
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1300)) {
        UpdateMusicStream(forever);
        const float played = GetMusicTimePlayed(forever);
        EXPECT_LE(played, GetMusicTimeLength(forever));
        wrapped = wrapped || played < last;
        last = played;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(IsMusicPlaying(forever));
    EXPECT_TRUE(wrapped);
    PauseMusicStream(forever);
    EXPECT_FALSE(IsMusicPlaying(forever));
    ResumeMusicStream(forever);
    EXPECT_TRUE(IsMusicPlaying(forever));
    StopMusicStream(forever);
    EXPECT_FALSE(IsMusicPlaying(forever));
    UnloadMusicStream(forever);

    Music once = LoadMusicStream("sounds/engine.wav");
    once.loopCount = 1;
    PlayMusicStream(once);
    EXPECT_TRUE(within(3.0, [&] {
        UpdateMusicStream(once);
        return !IsMusicPlaying(once);
    }));
    UnloadMusicStream(once);
}

TEST_F(Audio, HostileFilesAreOneWarningEachAndSilence)
{
    const std::string dir = scratchDir();
    const std::string theme = readFile("sounds/title_theme.ogg");
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        { "four_gigabytes.wav", wavFile(1, 22050, 16, 0xFFFFFFF0u, 64) },
        { "no_channels.wav", wavFile(0, 22050, 16, 64, 64) },
        { "five_channels.wav", wavFile(5, 22050, 16, 640, 640) },
        { "one_hertz.wav", wavFile(1, 1, 16, 64, 64) },
        { "twenty_four_bits.wav", wavFile(1, 22050, 24, 60, 60) },
        { "header_only.wav", wavFile(1, 22050, 16, 0, 0) },
        { "truncated.ogg", theme.substr(0, 200) },
        { "not_vorbis.ogg", std::string(4096, 'O') },
        { "a_wav.ogg", wavFile(1, 22050, 16, 64, 64) },
        { "missing.wav", std::string() },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        if (!c.bytes.empty()) writeFile(path, c.bytes);
        int warnings = platform_testing::warningCount();
        Sound sound = LoadSound(path.c_str());
        EXPECT_EQ(platform_testing::warningCount(), warnings + 1);
        EXPECT_EQ(sound.stream.buffer, nullptr);
        warnings = platform_testing::warningCount();
        Music music = LoadMusicStream(path.c_str());
        EXPECT_EQ(platform_testing::warningCount(), warnings + 1);
        EXPECT_EQ(music.stream.buffer, nullptr);
        // What comes back is silent in every use, and says nothing more.
        warnings = platform_testing::warningCount();
        PlaySound(sound);
        EXPECT_FALSE(IsSoundPlaying(sound));
        PlayMusicStream(music);
        UpdateMusicStream(music);
        EXPECT_FALSE(IsMusicPlaying(music));
        EXPECT_EQ(GetMusicTimeLength(music), 0.0f);
        UnloadSound(sound);
        UnloadMusicStream(music);
        EXPECT_EQ(platform_testing::warningCount(), warnings);
        unlink(path.c_str());
    }
    rmdir(dir.c_str());
}

TEST_F(Audio, ALostDeviceIsOneWarningAndTheGamePlaysOnSilently)
{
    Sound click = LoadSound("sounds/ui_press.wav");
    Music music = LoadMusicStream("sounds/engine.wav");
    PlayMusicStream(music);
    UpdateMusicStream(music);
    const int warnings = platform_testing::warningCount();
    platform_testing::loseAudioDevice();
    for (int frame = 0; frame < 100; frame++) {
        UpdateMusicStream(music);
        PlaySound(click);
    }
    EXPECT_EQ(platform_testing::warningCount(), warnings + 1);
    EXPECT_FALSE(IsAudioDeviceReady());
    EXPECT_FALSE(IsSoundPlaying(click));
    UnloadSound(click);
    UnloadMusicStream(music);
}

// Each test runs in its own process, so OpenAL reads this driver list when the device opens.
TEST(AudioWithoutDevice, IsOneWarningAndEverythingElsePlaysSilently)
{
    SetTraceLogLevel(LOG_NONE);
    setenv("ALSOFT_DRIVERS", "nosuch", 1);
    const int warnings = platform_testing::warningCount();
    InitAudioDevice();
    if (IsAudioDeviceReady()) {
        CloseAudioDevice();
        GTEST_SKIP() << "OpenAL had read its drivers earlier in this process";
    }
    EXPECT_EQ(platform_testing::warningCount(), warnings + 1);
    Sound sound = LoadSound("sounds/ui_press.wav");
    Music music = LoadMusicStream("sounds/title_theme.ogg");
    EXPECT_NE(sound.stream.buffer, nullptr);
    for (int frame = 0; frame < 100; frame++) {
        PlaySound(sound);
        PlayMusicStream(music);
        UpdateMusicStream(music);
        SetMasterVolume(frame % 2 ? 1.0f : 0.0f);
    }
    EXPECT_FALSE(IsSoundPlaying(sound));
    EXPECT_EQ(platform_testing::warningCount(), warnings + 1);
    UnloadSound(sound);
    UnloadMusicStream(music);
    CloseAudioDevice();
}
