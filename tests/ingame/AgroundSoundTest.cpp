// What the player hears when the carrier runs aground, frame by frame in the carrier view: the
// scrape on the frame it meets the shore, the engine's labour while it pushes against the land,
// and neither while it is free or stopped.
#include <cmath>

#include "core/GameAudio.h"
#include "ingame/IngameTestSupport.h"

using namespace vorel_game;

namespace orvane_test {
namespace {

class AgroundSoundTest : public IngameTest {
protected:
    // The player's carrier at full speed, put 15 units west of the world's biggest island and
    // headed straight east at it.
    void SetUp() override
    {
        IngameTest::SetUp();
        generateWorld();
        ingame->onEnter();
        const IslandDefinition island = biggestIsland();
        ASSERT_NE(island.getTerrain(), nullptr);
        setKey(KEY_W, true);
        frames(160);
        setKey(KEY_W, false);
        frame();
        CarrierUnit carrier = playerCarrier();
        ModelTransform transform = carrier.getTransform();
        const Vector3 point = island.getPosition();
        transform.position = Vector3{point.x - island.getTerrain()->getHalfExtent().x - 15.0f, 0.0f, point.z};
        const float half = 270.0f * 0.5f * DEG2RAD;
        transform.rotation = Quaternion{0.0f, std::sin(half), 0.0f, std::cos(half)};
        carrier.setTransform(transform);
        setPlayerCarrier(carrier);
    }

    // Frames until the shore holds the carrier; -1 when it never does.
    int framesToShore()
    {
        for (int f = 0; f < 600; f++) {
            frame();
            if (playerCarrier().isHeldByShore()) {
                return f;
            }
            EXPECT_FALSE(GameAudio::isPlaying(SoundCue::scrape)) << "a scrape at sea, frame " << f;
            EXPECT_EQ(GameAudio::heldVolume(SoundLoop::labour), 0.0f) << "labouring at sea, frame " << f;
        }
        return -1;
    }
};

TEST_F(AgroundSoundTest, MeetingTheShoreScrapesAndTheEngineLaboursUntilTheSpeedIsZero)
{
    ASSERT_GE(framesToShore(), 0) << "the carrier never met the shore";
    EXPECT_TRUE(GameAudio::isPlaying(SoundCue::scrape)) << "on the frame it meets the shore";
    for (int f = 0; f < 60; f++) {
        frame();
        ASSERT_TRUE(playerCarrier().isHeldByShore());
        EXPECT_GT(GameAudio::heldVolume(SoundLoop::labour), 0.0f) << "frame " << f;
        EXPECT_GT(GameAudio::heldVolume(SoundLoop::engine), 0.0f);
    }
    // Astern until the speed passes zero: from then on the carrier backs off, free.
    setKey(KEY_S, true);
    while (playerCarrier().getSpeed() > 0.0f) {
        frame();
    }
    setKey(KEY_S, false);
    frames(15);
    EXPECT_FALSE(playerCarrier().isHeldByShore());
    EXPECT_EQ(GameAudio::heldVolume(SoundLoop::labour), 0.0f);
}

TEST_F(AgroundSoundTest, SlidingFreeSilencesTheLabour)
{
    ASSERT_GE(framesToShore(), 0) << "the carrier never met the shore";
    frames(30);
    ASSERT_GT(GameAudio::heldVolume(SoundLoop::labour), 0.0f);
    // Turned to run along the coast, north, the carrier is free at once.
    CarrierUnit carrier = playerCarrier();
    ModelTransform transform = carrier.getTransform();
    transform.rotation = Quaternion{0.0f, 0.0f, 0.0f, 1.0f};
    carrier.setTransform(transform);
    setPlayerCarrier(carrier);
    frames(15);
    EXPECT_FALSE(playerCarrier().isHeldByShore());
    EXPECT_EQ(GameAudio::heldVolume(SoundLoop::labour), 0.0f);
    EXPECT_GT(GameAudio::heldVolume(SoundLoop::engine), 0.0f) << "under way again";
}

} // namespace
} // namespace orvane_test
