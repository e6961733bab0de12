/*
 * Wraps a PlaceholderIngameView held by value, which therefore lives exactly as long as the island
 * view, and gives its current sub-view number the type IslandSubView.
 */
#pragma once

#include <memory>

#include "ingame/IslandSubView.h"
#include "ingame/PlaceholderIngameView.h"

namespace vorel_game {

class Game;

// The island view; a placeholder in this version.
class IslandIngameStateHandler {
public:
    explicit IslandIngameStateHandler(std::shared_ptr<Game> game);
    virtual ~IslandIngameStateHandler();

    void onEnter();
    void onExit();
    void update();
    void draw();

    IslandSubView getCurrentSubView() const;
    const UiPushButtonGroup& getSubViewButtons() const;

private:
    PlaceholderIngameView placeholder;
};

} // namespace vorel_game
