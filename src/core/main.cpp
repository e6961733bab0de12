#include <memory>

#include "core/Game.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "core/FramePacing.h"

namespace {

vorel_game::FramePacing pacing(1.0 / vorel_game::Game::targetFps);

// The browser calls this once per animation frame, at the display's rate: it runs the game steps
// due since the last one (none on a display faster than the game), each a turn of the desktop's
// loop. Only the last one's picture is shown when the callback returns.
void runFrame(void* arg)
{
    auto* game = static_cast<std::shared_ptr<vorel_game::Game>*>(arg);
    for (int steps = pacing.stepsAt(GetTime()); steps > 0; steps--) {
        if ((*game)->shouldQuit()) {
            emscripten_cancel_main_loop();
            (*game)->shutdown();
            delete game;
            return;
        }
        (*game)->update();
        (*game)->draw();
    }
}

} // namespace
#endif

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
#ifdef __EMSCRIPTEN__
    // The page keeps running after main returns; the loop owns the game until it quits.
    emscripten_set_main_loop_arg(runFrame, new std::shared_ptr<vorel_game::Game>(std::move(game)), 0, 1);
#else
    while (!game->shouldQuit()) {
        game->update();
        game->draw();
    }
    game->shutdown();
    game.reset();
#endif
    return 0;
}
