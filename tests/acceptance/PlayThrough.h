// One scripted visit of the whole game, as the bad-asset tests run it: the title and its three
// back screens, a new small game with its generation, every carrier sub-view and every in-game
// view, back to the title and out through the Quit button.
#ifndef ORVANE_PLAY_THROUGH_H
#define ORVANE_PLAY_THROUGH_H

#include <string>
#include <vector>

#include "acceptance/ScriptedPlayer.h"

namespace orvane_acceptance {

class PlayThrough {
public:
    // `missingLook`: the art file (e.g. "images/new_game_normal.png") that is missing or broken, or "".
    // A button whose normal look cannot be loaded has no area to click, so the steps that need it
    // are expected not to happen and the play-through takes Escape instead, as a player would.
    explicit PlayThrough(std::string missingLook);

    // Runs it from start to shutdown. Every step that should have worked and did not, and every
    // screen that drew nothing, is one line of the result (empty: all went as expected).
    std::vector<std::string> run(ScriptedPlayer& player);

    // Whether the game asked to quit at the end, as main() would then end.
    bool quitAtTheEnd() const { return quit; }
    // Whether the in-game screen was reached.
    bool playedTheGame() const { return played; }
    // Islands of the world on entering the in-game screen.
    int islandsInTheGame() const { return islands; }

private:
    // A click on the button with that base name; true when its normal look is there to click.
    bool click(ScriptedPlayer& player, Vector2 at, const std::string& normalLook);
    void expectState(ScriptedPlayer& player, int state, const std::string& step);
    void expectDrawn(ScriptedPlayer& player, const std::string& step);
    void toTitle(ScriptedPlayer& player);
    void backScreen(ScriptedPlayer& player, Vector2 titleButton, const std::string& look, int state,
                    const std::string& name);
    void playGame(ScriptedPlayer& player);

    std::string missingLook;
    std::vector<std::string> problems;
    bool quit = false;
    bool played = false;
    int islands = 0;
};

} // namespace orvane_acceptance

#endif
