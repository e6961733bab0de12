// The aground cue as the player hears it, recorded by OpenAL Soft's wave writer: the carrier view
// at full speed, sailed straight at the world's biggest island. Each frame runs once the recording
// has reached its time (60 frames a second of the writer's clock), so a frame and a moment of the
// recording are one. The game runs from a folder without the sea and the themes, so what is heard
// is the engine and the cue alone, and silence at rest.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "core/GameAudio.h"
#include "ingame/IngameTestSupport.h"
#include "support/WaveRecorder.h"

using namespace vorel_game;

namespace orvane_test {
namespace {

const double frameSeconds = 1.0 / 60.0;
// The level is read in 10 ms windows.
const double window = 0.01;

// While it lives, the working directory is a folder of links to the run directory's art and to
// every sound but the sea's and the themes'.
class EffectsOnlyFolder {
public:
    EffectsOnlyFolder() : previous(std::filesystem::current_path())
    {
        char pattern[] = "/tmp/orvane_effects_XXXXXX";
        folder = mkdtemp(pattern);
        for (const char* name : {"images", "meshes", "fonts", "icon", "world"}) {
            std::filesystem::create_directory_symlink(previous / name, folder / name);
        }
        std::filesystem::create_directory(folder / "sounds");
        for (const auto& entry : std::filesystem::directory_iterator(previous / "sounds")) {
            const std::string name = entry.path().filename().string();
            if (name != "sea.ogg" && name != "title_theme.ogg" && name != "sea_theme.ogg") {
                std::filesystem::create_symlink(entry.path(), folder / "sounds" / name);
            }
        }
        std::filesystem::current_path(folder);
    }
    ~EffectsOnlyFolder()
    {
        std::error_code ignored;
        std::filesystem::current_path(previous, ignored);
        std::filesystem::remove_all(folder, ignored);
    }
    EffectsOnlyFolder(const EffectsOnlyFolder&) = delete;
    EffectsOnlyFolder& operator=(const EffectsOnlyFolder&) = delete;

private:
    std::filesystem::path previous;
    std::filesystem::path folder;
};

class AgroundRecordingTest : public IngameTest {
protected:
    void SetUp() override
    {
        IngameTest::SetUp();
        ASSERT_TRUE(IsAudioDeviceReady());
        generateWorld();
        ingame->onEnter();
        await([this] { return recorder.started(); });
        clock = recorder.seconds();
        setKey(KEY_W, true);
        pacedFrames(160);
        setKey(KEY_W, false);

        const IslandDefinition island = biggestIsland();
        ASSERT_NE(island.getTerrain(), nullptr);
        CarrierUnit carrier = playerCarrier();
        ModelTransform transform = carrier.getTransform();
        const Vector3 point = island.getPosition();
        transform.position = Vector3{point.x - island.getTerrain()->getHalfExtent().x - 15.0f, 0.0f, point.z};
        heading(transform, 270.0f); // east, straight at it
        carrier.setTransform(transform);
        setPlayerCarrier(carrier);
        fullStart = clock;
        pacedFrames(20); // under way, short of the shore
        fullEnd = clock;

        // The stop: the frame whose move east is cut short.
        for (int f = 0; f < 600 && stop < 0.0; f++) {
            const float before = playerCarrier().getTransform().position.x;
            pacedFrames(1);
            if (playerCarrier().getTransform().position.x - before < 0.25f) {
                stop = frameHeard;
                stopDone = frameDone;
            }
        }
        ASSERT_GE(stop, 0.0) << "the carrier never met the shore";
    }

    static void heading(ModelTransform& transform, float degrees)
    {
        const float half = degrees * 0.5f * DEG2RAD;
        transform.rotation = Quaternion{0.0f, std::sin(half), 0.0f, std::cos(half)};
    }

    template <typename Check>
    void await(Check check)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!check()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the recording stopped growing";
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Frames, each as soon as the recording holds the moment it stands for.
    void pacedFrames(int count)
    {
        for (int i = 0; i < count; i++) {
            await([this] { return recorder.seconds() >= clock; });
            // Where the recording is as the frame runs: later than its moment on a slow machine.
            frameHeard = recorder.seconds();
            frame();
            // ...and as it ends: a frame slowed by a loaded machine lets the mixer run on meanwhile.
            frameDone = recorder.seconds();
            clock += frameSeconds;
        }
    }

    // The RMS of the recording's first channel over the seconds from..to.
    double rms(double from, double to) const
    {
        const size_t first = static_cast<size_t>(from * recorder.rate());
        const size_t last = std::min(heard.size(), static_cast<size_t>(to * recorder.rate()));
        double sum = 0.0;
        for (size_t i = first; i < last; i++) {
            sum += static_cast<double>(heard[i]) * heard[i];
        }
        return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
    }

    // The start of the first 10 ms window from `from` louder than `level`; -1 when none is.
    double louderFrom(double from, double to, double level) const
    {
        for (double t = from; t + window <= to; t += window) {
            if (rms(t, t + window) > level) {
                return t;
            }
        }
        return -1.0;
    }

    // Once the test's frames are over: the recording up to `until`.
    void listen(double until)
    {
        await([this, until] { return recorder.seconds() >= until; });
        heard = recorder.firstChannel();
    }

    void turn(float degrees)
    {
        CarrierUnit carrier = playerCarrier();
        ModelTransform transform = carrier.getTransform();
        heading(transform, degrees);
        carrier.setTransform(transform);
        setPlayerCarrier(carrier);
    }

    EffectsOnlyFolder effectsOnly; // made before the Game loads its sounds
    WaveRecorder recorder;         // and before it opens its device
    std::vector<float> heard;
    double clock = 0.0;
    double frameHeard = 0.0;
    double frameDone = 0.0;
    double fullStart = 0.0;
    double fullEnd = 0.0;
    double stop = -1.0;
    double stopDone = -1.0; // where the recording was when the stop's frame ended
};

TEST_F(AgroundRecordingTest, TheScrapeStartsWithTheStopOnceAndTheEngineLaboursUntilTheSpeedIsZero)
{
    pacedFrames(150); // pushing against the land, past the scrape's end
    const double pushEnd = clock;
    setKey(KEY_S, true);
    while (playerCarrier().getSpeed() > 0.0f) {
        pacedFrames(1);
    }
    setKey(KEY_S, false);
    const double zero = clock;
    pacedFrames(60);
    listen(clock + 0.1);

    const double bed = rms(fullStart, fullEnd);
    ASSERT_GT(bed, 0.001) << "the engine is not heard";
    const double onset = louderFrom(stop - 0.1, stop + 0.5, 2.5 * bed);
    ASSERT_GE(onset, 0.0) << "no scrape after the stop at " << stop << " s";
    EXPECT_GE(onset, stop - frameSeconds) << "the scrape came before the stop";
    EXPECT_LE(onset, stopDone + 3 * frameSeconds)
        << "the scrape came " << onset - stopDone << " s after the stop's frame ended";

    // Past the scrape (1.1 s) the labour goes on at a steady level, louder than the free engine,
    // and no second scrape breaks it.
    const double labour = rms(stop + 1.3, pushEnd);
    EXPECT_GT(labour, 1.2 * bed) << "the engine does not labour against the land";
    EXPECT_LT(louderFrom(stop + 1.3, pushEnd, 2.0 * labour), 0.0) << "a second scrape";

    // At speed zero, once the loops have faded, nothing of the cue is left: S stops within a step
    // of zero, where the engine is a whisper, sqrt(1/150) of its full volume at most.
    const double whisper = rms(zero + 0.3, zero + 1.0);
    EXPECT_LT(whisper, 0.12 * bed) << "at speed " << playerCarrier().getSpeed() << ": RMS " << whisper;
}

TEST_F(AgroundRecordingTest, SlidingFreeLeavesTheFreeEngine)
{
    pacedFrames(90);
    turn(0.0f); // north, along the coast
    const double free = clock;
    pacedFrames(60);
    ASSERT_FALSE(playerCarrier().isHeldByShore());
    listen(clock + 0.1);

    const double bed = rms(fullStart, fullEnd);
    const double after = rms(free + 0.3, free + 1.0);
    EXPECT_NEAR(after / bed, 1.0, 0.25) << "free again: RMS " << after << ", under way before " << bed;
}

} // namespace
} // namespace orvane_test
