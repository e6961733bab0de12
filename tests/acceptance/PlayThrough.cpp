/*
 * Plays one fixed visit through the game and collects a line of text for each step that went
 * differently than expected. The steps are data or arguments: a canvas point to click, the base
 * name of the button's look and the state or view that should follow. A click reports whether its
 * button can work at all, and the caller then expects either the new screen or no change, with
 * Escape as the way back. Failed checks are only noted and the visit goes on, so one run can
 * return several problems. The steps depend on their order, as each starts from the screen the
 * last one left.
 */
#include "acceptance/PlayThrough.h"

#include <set>
#include <utility>

#include "core/GameState.h"
#include "ingame/CarrierIngameStateHandler.h"
#include "ingame/IngameGameStateHandler.h"
#include "platform_testing.h"
#include "support/TestSupport.h"
#include "world/World.h"

using namespace vorel_game;

namespace orvane_acceptance {

namespace {

// The view or sub-view expected after a click, the canvas point to click, and the look's base
// name, which also labels the problems.
struct ViewStep {
    int view;
    Vector2 at;
    const char* look;
};
// The carrier comes last, so its click has to lead back from another view instead of confirming
// the one already shown.
const ViewStep viewSteps[] = {
    {IngameStateMap, {5.0f, 5.0f}, "map_button"},
    {IngameStateAirDrone, {21.0f, 5.0f}, "airdrone_button"},
    {IngameStateGndDrone, {29.0f, 5.0f}, "gnddrone_button"},
    {IngameStateIsland, {37.0f, 5.0f}, "island_button"},
    {IngameStateCarrier, {13.0f, 5.0f}, "carrier_button"},
};
const ViewStep subViewSteps[] = {
    {CarrierSubViewTurret, {14.0f, 60.0f}, "view_cockpit"},
    {CarrierSubViewHangar, {23.0f, 60.0f}, "view_hangar"},
    {CarrierSubViewCargo, {32.0f, 60.0f}, "view_cargo"},
    {CarrierSubViewView, {5.0f, 60.0f}, "view_3p"},
};

} // namespace

PlayThrough::PlayThrough(std::string missingLook) : missingLook(std::move(missingLook))
{
}

// The result says only whether the look is the missing one, not whether the click had an effect:
// "quit" becomes "images/quit_normal.png" and is compared with missingLook. The click is made
// either way, so that callers can check that a button without its look does nothing.
bool PlayThrough::click(ScriptedPlayer& player, Vector2 at, const std::string& normalLook)
{
    // Half a pixel off the centre, as a hand would be: a button without its look has a zero-sized
    // area that only its exact centre would hit.
    player.click(Vector2{at.x + 0.5f, at.y + 0.5f});
    return "images/" + normalLook + "_normal.png" != missingLook;
}

void PlayThrough::expectState(ScriptedPlayer& player, int state, const std::string& step)
{
    if (player.game->getCurrentState() != state) {
        problems.push_back(step + ": state " + std::to_string(player.game->getCurrentState()) + " instead of " +
                           std::to_string(state));
    }
}

void PlayThrough::expectDrawn(ScriptedPlayer& player, const std::string& step)
{
    // Whatever is missing, the rest of the screen is drawn: never a canvas of one flat colour.
    Image canvas = platform_testing::readRenderTexture(player.game->getCanvas());
    // Colours are packed as 0xRRGGBB without alpha, so (255, 128, 0) becomes 0xFF8000. The scan
    // stops at the second distinct colour, and a canvas without pixels counts as flat too.
    std::set<unsigned int> colours;
    for (int y = 0; y < canvas.height && colours.size() < 2; ++y) {
        for (int x = 0; x < canvas.width && colours.size() < 2; ++x) {
            const Color c = orvane_test::pixelAt(canvas, x, y);
            colours.insert(static_cast<unsigned int>(c.r) << 16 | static_cast<unsigned int>(c.g) << 8 | c.b);
        }
    }
    UnloadImage(canvas);
    if (colours.size() < 2) {
        problems.push_back(step + ": the canvas is one flat colour");
    }
}

void PlayThrough::toTitle(ScriptedPlayer& player)
{
    // The state is tested before each press because Escape on the title would quit the game. Five
    // tries bound the loop if a screen does not react.
    for (int tries = 0; tries < 5 && player.game->getCurrentState() != GameStateTitle; ++tries) {
        player.pressEscape();
    }
}

void PlayThrough::backScreen(ScriptedPlayer& player, Vector2 titleButton, const std::string& look, int state,
                             const std::string& name)
{
    if (!click(player, titleButton, look)) {
        expectState(player, GameStateTitle, name + " without its button");
        return;
    }
    expectState(player, state, name);
    expectDrawn(player, name);
    // Without the back button's look the click changes nothing, and Escape has to do the same job.
    if (!click(player, Vector2{5.0f, 60.0f}, "left_button")) {
        player.pressEscape();
    }
    expectState(player, GameStateTitle, "back from " + name);
}

void PlayThrough::playGame(ScriptedPlayer& player)
{
    if (!click(player, Vector2{16.0f, 50.0f}, "new_game")) {
        expectState(player, GameStateTitle, "new game without its button");
        return;
    }
    expectState(player, GameStateSetup, "setup");
    expectDrawn(player, "setup");
    // Without its button the small world cannot be chosen, and the setting's medium world comes.
    click(player, Vector2{37.0f, 29.0f}, "small");
    // A seed whose small world has few big islands keeps each run quick.
    platform_testing::seedRandom(35);
    if (!click(player, Vector2{60.0f, 60.0f}, "right_button")) {
        expectState(player, GameStateSetup, "start without its button");
        player.pressEscape();
        return;
    }
    expectState(player, GameStateGenerateWorld, "generation");
    expectDrawn(player, "generation");
    // The bound turns a generation that does not end into a reported problem instead of a hanging
    // test.
    for (int frame = 0; frame < 100 && player.game->getCurrentState() == GameStateGenerateWorld; ++frame) {
        player.frame();
    }
    expectState(player, GameStateIngame, "in-game");
    // The steps below need the in-game handler; after an early return, run() still brings the game
    // back to the title.
    if (player.game->getCurrentState() != GameStateIngame) {
        return;
    }
    played = true;
    // The locked pointer lives only inside this block, so the test does not keep the world alive
    // afterwards.
    if (const auto world = player.game->getWorld().lock()) {
        islands = static_cast<int>(world->getIslands().size());
    }
    IngameGameStateHandler& ingame = *player.game->getIngameState();
    // The sub-view buttons belong to the carrier view, so they are visited before the other views
    // replace it. The drawing is checked even where the button cannot be clicked.
    for (const ViewStep& step : subViewSteps) {
        const bool clickable = click(player, step.at, step.look);
        const int subView = ingame.getCarrierView().getCurrentSubView();
        if (clickable && subView != step.view) {
            problems.push_back(std::string(step.look) + ": carrier sub-view " + std::to_string(subView));
        }
        expectDrawn(player, step.look);
    }
    for (const ViewStep& step : viewSteps) {
        const bool clickable = click(player, step.at, step.look);
        const int view = ingame.getCurrentView();
        if (clickable && view != step.view) {
            problems.push_back(std::string(step.look) + ": view " + std::to_string(view));
        }
        expectDrawn(player, step.look);
    }
    player.pressEscape();
    expectState(player, GameStateTitle, "escape from the game");
}

std::vector<std::string> PlayThrough::run(ScriptedPlayer& player)
{
    player.start();
    player.frame();
    expectState(player, GameStateTitle, "title");
    expectDrawn(player, "title");

    backScreen(player, Vector2{32.0f, 50.0f}, "settings", GameStateSettings, "settings");
    backScreen(player, Vector2{40.0f, 50.0f}, "credits", GameStateCredits, "credits");
    backScreen(player, Vector2{24.0f, 50.0f}, "continue_game", GameStateNotImplemented, "continue");
    playGame(player);
    toTitle(player);

    // The title must be showing here, as both the button and the Escape that replaces it are meant
    // for that screen.
    if (!click(player, Vector2{48.0f, 50.0f}, "quit")) {
        // Escape on the title quits too; the loop would end after this frame.
        player.setKey(KEY_ESCAPE, true);
        player.frame();
        // Released without another frame, unlike pressEscape(), so the game is not updated again
        // after it was asked to quit.
        player.setKey(KEY_ESCAPE, false);
    }
    // Read before stop(), which lets go of the game.
    quit = player.game->shouldQuit();
    if (!quit) {
        problems.push_back("the game did not quit");
    }
    player.stop();
    return problems;
}

} // namespace orvane_acceptance
