#pragma once

#include <cmath>

namespace vorel_game {

// An angle in degrees brought into [0, 360). A remainder, not a loop of turns, so that huge angles
// end too; for finite angles below 2^27 in size the result is the one whole turns added or taken
// away one at a time would give, to the bit. NaN and infinity have no direction and become 0.
inline float wrapDegrees(float angle)
{
    if (!std::isfinite(angle)) {
        return 0.0f;
    }
    float wrapped = std::fmod(angle, 360.0f);
    // Negative angles take one turn up, which may round to 360 for tiny ones (and -0 from whole
    // negative turns becomes +0, as turning up would leave it).
    if (angle < 0.0f) {
        wrapped += 360.0f;
    }
    if (wrapped >= 360.0f) {
        wrapped -= 360.0f;
    }
    return wrapped;
}

} // namespace vorel_game
