#include <memory>

#include "core/Game.h"

int main()
{
    // Shared from the start: the Game hands shared pointers to itself to its screens.
    auto game = std::make_shared<vorel_game::Game>();
    game->init();
    while (!game->shouldQuit()) {
        game->update();
        game->draw();
    }
    game->shutdown();
    game.reset();
    return 0;
}
