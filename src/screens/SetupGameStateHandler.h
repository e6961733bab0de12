/*
 * Declares the new-game screen as three one-of-many groups, each with an id array and a working
 * value beside it. onEnter fills all of them, and they stay in step because update derives the
 * value from the group's active id.
 */
#pragma once

#include <array>
#include <memory>

#include "raylib.h"
#include "ui/UiHandler.h"
#include "ui/UiPushButtonGroup.h"

namespace vorel_game {

class Game;

// Team, world size and difficulty of a new game. The choices are working copies until "Start".
class SetupGameStateHandler {
public:
    explicit SetupGameStateHandler(std::shared_ptr<Game> game);
    virtual ~SetupGameStateHandler();

    void onEnter();
    void onExit();
    void update();
    void draw();

    const UiPushButtonGroup& getTeamGroup() const;
    const UiPushButtonGroup& getWorldSizeGroup() const;
    const UiPushButtonGroup& getDifficultyGroup() const;

private:
    // The pointers are not owned; the string literals passed in outlive any use.
    struct Choice {
        const char* base;
        const char* label;
        Vector2 centre;
    };

    template <std::size_t N>
    void fillGroup(UiPushButtonGroup& group, std::array<int, N>& ids, const std::array<Choice, N>& choices,
                   int activeIndex);

    std::shared_ptr<Game> game;
    Color backgroundColor;
    UiHandler uiHandler;
    UiPushButtonGroup teamGroup;
    std::array<int, 2> teamIds;
    // Counts from 1, unlike the other two working values, which are positions in their groups.
    int workingTeam;
    UiPushButtonGroup worldSizeGroup;
    std::array<int, 3> worldSizeIds;
    int workingWorldSize;
    UiPushButtonGroup difficultyGroup;
    std::array<int, 3> difficultyIds;
    int workingDifficulty;
    int titleButtonId;
    int startButtonId;
    int backgroundId;
};

} // namespace vorel_game
