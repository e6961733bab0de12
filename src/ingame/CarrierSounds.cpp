#include "ingame/CarrierSounds.h"

#include <algorithm>
#include <cmath>

#include "core/GameAudio.h"
#include "core/PadInput.h"
#include "world/CarrierUnit.h"

namespace vorel_game {

namespace {

// The throb drops to a low idle-like pitch at the slowest speeds and rises a fifth or so at full.
const float engineLowPitch = 0.7f;
const float enginePitchRange = 0.6f;
const float servoVolume = 0.5f;
const float traverseVolume = 0.6f;
const float seaVolume = 1.0f;
// Against the shore the engine's note drops and a grind runs under it. A ragged coast lets a
// carrier go for a frame or two as it slides along: it still labours through such gaps, and
// scrapes again only after half a second free.
const float labourPitch = 0.75f;
const float labourVolume = 0.8f;
const int labourFrames = 10;
const int scrapeFrames = 30;

} // namespace

CarrierSounds::CarrierSounds()
    : known(false),
      lastTurnRatio(0.0f),
      lastCameraAngles{0.0f, 0.0f, 0.0f},
      framesFree(scrapeFrames)
{
}

CarrierSounds::~CarrierSounds() = default;

void CarrierSounds::reset()
{
    known = false;
}

void CarrierSounds::update(const CarrierUnit& carrier, bool turret)
{
    // Astern sounds as ahead; the square root keeps slow speeds audible without a jump from rest.
    const float speed = std::fabs(carrier.getSpeedRatio());
    const bool held = carrier.isHeldByShore();
    if (held && framesFree >= scrapeFrames) {
        GameAudio::play(SoundCue::scrape);
    }
    framesFree = held ? 0 : std::min(framesFree + 1, scrapeFrames);
    if (speed > 0.0f) {
        const bool labouring = framesFree < labourFrames;
        const float pitch = engineLowPitch + enginePitchRange * speed;
        GameAudio::hold(SoundLoop::engine, std::sqrt(speed), labouring ? pitch * labourPitch : pitch);
        if (labouring) {
            GameAudio::hold(SoundLoop::labour, labourVolume * std::sqrt(speed), pitch);
        }
    }
    GameAudio::hold(SoundLoop::sea, seaVolume);

    const float turnRatio = carrier.getTurnRatio();
    const Vector3 angles = carrier.getCameraAngles();
    if (known) {
        const bool steering = IsKeyDown(KEY_A) || IsKeyDown(KEY_D) || PadInput::held(PadInput::Direction::left) ||
                              PadInput::held(PadInput::Direction::right);
        if (steering && turnRatio != lastTurnRatio) {
            GameAudio::hold(SoundLoop::rudder, servoVolume);
        }
        if (turret && (angles.x != lastCameraAngles.x || angles.y != lastCameraAngles.y)) {
            GameAudio::hold(SoundLoop::traverse, traverseVolume);
        }
    }
    known = true;
    lastTurnRatio = turnRatio;
    lastCameraAngles = angles;
}

} // namespace vorel_game
