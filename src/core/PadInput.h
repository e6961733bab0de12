#pragma once

#include "raylib.h"

namespace vorel_game {

// The gamepads as the game reads them: every pad plugged in counts, so a player never needs to
// know which number theirs has, and sticks read nothing inside a dead zone.
class PadInput {
public:
    enum class Direction { up, right, down, left };

    virtual ~PadInput();

    static bool pressed(int button);
    static bool down(int button);
    // A stick's axis on the first pad that moves it past the dead zone, else 0.
    static float axis(int axis);
    // The d-pad, or the left stick past half its travel, held towards a direction: what the
    // game takes for a held arrow key.
    static bool held(Direction direction);
};

} // namespace vorel_game
