#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
template <typename Condition>
bool within(double seconds, Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The OGG with the length of its comment header's vendor string (after "\x03vorbis") replaced.
std::string withVendorLength(std::string ogg, uint32_t length)
{
    const size_t at = ogg.find("\x03vorbis") + 7;
    for (int i = 0; i < 4; i++)
        ogg[at + i] = (char)(length >> (8 * i));
    return ogg;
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

TEST_F(Audio, SoundsAndMusicLoadedBeforeADeviceReopensPlayWholeOnIt)
{
    Sound buzz = LoadSound("sounds/ui_refuse.wav"); // a quarter of a second
    Music music = LoadMusicStream("sounds/engine.wav");
    PlayMusicStream(music);
    CloseAudioDevice();
    InitAudioDevice();
    ASSERT_TRUE(IsAudioDeviceReady());
    PlaySound(buzz);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_TRUE(IsSoundPlaying(buzz));
    UpdateMusicStream(music);
    EXPECT_TRUE(IsMusicPlaying(music));
    EXPECT_GT(GetMusicTimePlayed(music), 0.0f);
    UnloadSound(buzz);
    UnloadMusicStream(music);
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
        {"four_gigabytes.wav", wavFile(1, 22050, 16, 0xFFFFFFF0u, 64)},
        {"no_channels.wav", wavFile(0, 22050, 16, 64, 64)},
        {"five_channels.wav", wavFile(5, 22050, 16, 640, 640)},
        {"one_hertz.wav", wavFile(1, 1, 16, 64, 64)},
        {"twenty_four_bits.wav", wavFile(1, 22050, 24, 60, 60)},
        {"header_only.wav", wavFile(1, 22050, 16, 0, 0)},
        {"truncated.ogg", theme.substr(0, 200)},
        {"comment_length_wraps.ogg", withVendorLength(theme, 0xFFFFFFFFu)},
        {"comment_past_its_packet.ogg", withVendorLength(theme, 1u << 20)},
        {"not_vorbis.ogg", std::string(4096, 'O')},
        {"a_wav.ogg", wavFile(1, 22050, 16, 64, 64)},
        {"missing.wav", std::string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        if (!c.bytes.empty())
            writeFile(path, c.bytes);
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

// Music whose end is missing plays what it holds and loops there; one warning names the file and
// what it lacks. The title theme is 32 s long.
TEST_F(Audio, TruncatedMusicPlaysWhatItHoldsWithOneWarning)
{
    const std::string dir = scratchDir();
    const std::string theme = readFile("sounds/title_theme.ogg");
    struct Case {
        const char* name;
        std::string bytes;
        const char* lack;
        float shortest; // seconds that still play, at the least
        float longest;
    };
    const std::vector<Case> cases = {
        {"cut_at_ten_seconds.ogg", theme.substr(0, theme.size() * 10 / 32), "cut off", 7.0f, 11.0f},
        {"without_last_page.ogg", orvane_test::oggWithoutLastPage(theme), "no last page", 25.0f, 32.0f},
        {"last_granule_unknown.ogg", orvane_test::oggWithLastGranule(theme, -1), "no sample count", 30.0f, 32.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "/" + c.name;
        writeFile(path, c.bytes);
        int warnings = platform_testing::warningCount();
        ::testing::internal::CaptureStdout();
        SetTraceLogLevel(LOG_WARNING);
        Music music = LoadMusicStream(path.c_str());
        SetTraceLogLevel(LOG_NONE);
        const std::string said = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(platform_testing::warningCount(), warnings + 1);
        EXPECT_NE(said.find(c.name), std::string::npos) << said;
        EXPECT_NE(said.find(c.lack), std::string::npos) << said;
        ASSERT_NE(music.stream.buffer, nullptr);
        EXPECT_GE(GetMusicTimeLength(music), c.shortest);
        EXPECT_LE(GetMusicTimeLength(music), c.longest);
        PlayMusicStream(music);
        UpdateMusicStream(music);
        EXPECT_TRUE(IsMusicPlaying(music));
        UnloadMusicStream(music);
        // Whole in memory as a Sound, with the same one warning.
        warnings = platform_testing::warningCount();
        Sound sound = LoadSound(path.c_str());
        EXPECT_EQ(platform_testing::warningCount(), warnings + 1);
        EXPECT_NE(sound.stream.buffer, nullptr);
        UnloadSound(sound);
        unlink(path.c_str());
    }
    rmdir(dir.c_str());
}

// Inputs that broke an earlier OGG decoder in the fuzzer (tests/fuzz/seeds/sound): each is one
// warning and silence, or plays, and never more than one warning.
TEST_F(Audio, FuzzFindingsLoadOrAreOneWarning)
{
    for (const auto& entry : std::filesystem::directory_iterator(ORVANE_SOUND_SEEDS)) {
        SCOPED_TRACE(entry.path().string());
        const std::string dir = scratchDir();
        const std::string path = dir + "/finding.ogg";
        writeFile(path, readFile(entry.path()));
        int warnings = platform_testing::warningCount();
        Music music = LoadMusicStream(path.c_str());
        if (music.stream.buffer != nullptr) {
            PlayMusicStream(music);
            for (int i = 0; i < 20; i++)
                UpdateMusicStream(music);
        }
        UnloadMusicStream(music);
        EXPECT_LE(platform_testing::warningCount(), warnings + 1);
        warnings = platform_testing::warningCount();
        Sound sound = LoadSound(path.c_str());
        UnloadSound(sound);
        EXPECT_LE(platform_testing::warningCount(), warnings + 1);
        unlink(path.c_str());
        rmdir(dir.c_str());
    }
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

// The float samples of channel 0 of what OpenAL Soft's wave writer recorded (its header sizes are
// only right once the device has closed, so the samples run to the end of the file).
std::vector<float> recordedChannel0(const std::string& path)
{
    const std::string bytes = readFile(path);
    const size_t data = bytes.find("data");
    const size_t format = bytes.find("fmt ");
    std::vector<float> samples;
    if (data == std::string::npos || format == std::string::npos)
        return samples;
    uint16_t channels = 0;
    memcpy(&channels, bytes.data() + format + 10, 2);
    for (size_t at = data + 8; channels > 0 && at + 4 * channels <= bytes.size(); at += 4 * channels) {
        float v;
        memcpy(&v, bytes.data() + at, 4);
        samples.push_back(v);
    }
    return samples;
}

// A stream that loops is heard as one unbroken sound: 44 whole periods of a sine, 4,400 frames, so
// that the wraps fall inside the stream's 4,096-frame buffers, recorded by the wave writer.
TEST(AudioRecorded, ALoopedStreamRunsOnAcrossItsJoinsWithoutAGap)
{
    const std::string dir = scratchDir();
    const std::string recording = dir + "/recording.wav";
    const std::string config = dir + "/alsoft.conf";
    writeFile(config, "[general]\ndrivers=wave\nperiod_size=256\n[wave]\nfile=" + recording + "\n");
    setenv("ALSOFT_CONF", config.c_str(), 1);
    unsetenv("ALSOFT_DRIVERS");
    const int frames = 4400;
    const float amplitude = 0.5f;
    std::string sine = wavFile(1, 44100, 16, frames * 2, 0);
    for (int i = 0; i < frames; i++) {
        const short v = (short)lrintf(amplitude * 32767.0f * sinf(2.0f * 3.14159265f * 441.0f * i / 44100.0f));
        sine.append((const char*)&v, 2);
    }
    writeFile(dir + "/sine.wav", sine);

    SetTraceLogLevel(LOG_NONE);
    InitAudioDevice();
    ASSERT_TRUE(IsAudioDeviceReady());
    Music music = LoadMusicStream((dir + "/sine.wav").c_str());
    PlayMusicStream(music);
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(1200)) {
        UpdateMusicStream(music);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    StopMusicStream(music);
    UnloadMusicStream(music);
    CloseAudioDevice();

    if (access(recording.c_str(), F_OK) != 0) {
        GTEST_SKIP() << "OpenAL had read its configuration earlier in this process";
    }
    const std::vector<float> heard = recordedChannel0(recording);
    size_t first = 0;
    while (first < heard.size() && std::fabs(heard[first]) < 0.01f)
        first++;
    size_t last = heard.size();
    while (last > first && std::fabs(heard[last - 1]) < 0.01f)
        last--;
    // Past the stream's start and short of its stop, at least two wraps: the steepest step of the
    // sine (with a little room for the mixer's gain), and never a run of silence.
    ASSERT_GT(last - first, (size_t)(2.5 * frames)) << "the stream did not play long enough";
    float peak = 0.0f;
    for (size_t i = first; i < last; i++)
        peak = std::max(peak, std::fabs(heard[i]));
    const float steepest = peak * 2.0f * 3.14159265f * 441.0f / 44100.0f;
    size_t quietRun = 0;
    size_t longestQuietRun = 0;
    float largestStep = 0.0f;
    for (size_t i = first + 64; i < last - 64; i++) {
        largestStep = std::max(largestStep, std::fabs(heard[i] - heard[i - 1]));
        quietRun = std::fabs(heard[i]) < 1e-4f ? quietRun + 1 : 0;
        longestQuietRun = std::max(longestQuietRun, quietRun);
    }
    EXPECT_LE(largestStep, steepest * 1.1f);
    EXPECT_LE(longestQuietRun, 2u);
    unlink(recording.c_str());
    unlink(config.c_str());
    unlink((dir + "/sine.wav").c_str());
    rmdir(dir.c_str());
}
