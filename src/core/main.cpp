#include <memory>

#include "core/Game.h"

int main()
{
    // Shared from the start: the Game hands shared pointers to itself to its screens.
    auto game = std::make_shared<vorel_game::Game>();
    game->init();
    // Without a window (no display, no OpenGL 3.3) there is nothing to play; raylib has said why.
    if (!IsWindowReady()) {
        game->shutdown();
        return 1;
    }
    while (!game->shouldQuit()) {
        game->update();
        game->draw();
    }
    game->shutdown();
    game.reset();
    return 0;
}
