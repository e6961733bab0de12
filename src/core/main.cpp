#include <cstdio>
#include <memory>

#include "core/Game.h"
#include "core/LaunchOptions.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "common/FramePacing.h"

namespace {

orvane_common::FramePacing pacing(1.0 / vorel_game::Game::targetFps);
bool started = false;

// The first turns of the loop start the game, a part each, as soon as the browser can run them;
// then the frames follow the display. A window that cannot open ends the program with a failing
// status, which the page turns into its message.
void startUp(std::shared_ptr<vorel_game::Game>* game)
{
    if (!(*game)->initNextPart())
        return;
    if (!IsWindowReady()) {
        emscripten_cancel_main_loop();
        (*game)->shutdown();
        delete game;
        emscripten_force_exit(1);
        return;
    }
    started = true;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    // The page hides its loading bar after the frame that follows.
    // clang-format off
    EM_ASM({ Module.gameStarted = true; });
    // clang-format on
}

// The browser calls this once per animation frame, at the display's rate: it runs the game steps
// due since the last one (none on a display faster than the game), each a turn of the desktop's
// loop. Only the last one's picture is shown when the callback returns.
void runFrame(void* arg)
{
    auto* game = static_cast<std::shared_ptr<vorel_game::Game>*>(arg);
    if (!started) {
        startUp(game);
        return;
    }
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

int main(int argc, char** argv)
{
    // A start with a bad seed or size is refused before anything opens: nothing half-seeded plays.
    vorel_game::LaunchOptions options;
    if (!options.parse(argc, argv)) {
        std::fprintf(stderr, "orvane64: %s\n%s\n", options.getError().c_str(), vorel_game::LaunchOptions::usage);
#ifdef __EMSCRIPTEN__
        // The page says so in its own words.
        emscripten_force_exit(2);
#endif
        return 2;
    }
    // Shared from the start: the Game hands shared pointers to itself to its screens.
    auto game = std::make_shared<vorel_game::Game>();
    if (options.hasSeed())
        game->setWorldSeed(options.getSeed());
    if (options.getWorldSize() >= 0)
        game->setWorldSize(options.getWorldSize());
#ifdef __EMSCRIPTEN__
    // The page keeps running after main returns; the loop owns the game until it quits, and its
    // first turns, each a task of its own, start it.
    emscripten_set_main_loop_arg(runFrame, new std::shared_ptr<vorel_game::Game>(std::move(game)), 0, 0);
    emscripten_set_main_loop_timing(EM_TIMING_SETIMMEDIATE, 0);
#else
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
#endif
    return 0;
}
