#pragma once

#include <functional>

#include "core/GameAudio.h"

namespace vorel_game {

// How widgets are heard: whoever owns them hands the registry a player for their cues (the game's
// audio); a registry without one is silent.
using UiSoundPlayer = std::function<void(SoundCue)>;

} // namespace vorel_game
