#include <memory>

#include "core/Game.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>

namespace {

const double framePeriod = 1.0 / vorel_game::Game::targetFps;
// How early a frame may come and still run: a display's period wavers, and one a little faster
// than 60 Hz must not drop a frame now and then.
const double earlySlack = 0.002;
// Time the display has given since the last frame that no frame has used yet.
double unspentTime = 0.0;
double previousCall = 0.0;

// A display refreshing faster than the game's frame rate (120 Hz, 144 Hz) asks for frames more
// often; the game's frames still come at its own rate, or the game would run faster.
bool frameDue()
{
    const double now = GetTime();
    unspentTime += now - previousCall;
    previousCall = now;
    if (unspentTime < framePeriod - earlySlack) {
        return false;
    }
    // A frame that came a little early owes nothing, and a late one is not made up for.
    unspentTime = std::clamp(unspentTime - framePeriod, 0.0, framePeriod);
    return true;
}

// The browser calls this once per animation frame: one turn of the desktop's loop when a frame
// is due.
void runFrame(void* arg)
{
    if (!frameDue()) {
        return;
    }
    auto* game = static_cast<std::shared_ptr<vorel_game::Game>*>(arg);
    if ((*game)->shouldQuit()) {
        emscripten_cancel_main_loop();
        (*game)->shutdown();
        delete game;
        return;
    }
    (*game)->update();
    (*game)->draw();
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
