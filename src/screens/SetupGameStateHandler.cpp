/*
 * Collects the team, world size and difficulty for a new world, each from its own group of push
 * buttons of which one is active. onEnter copies the game's current values and rebuilds the groups
 * with those choices active; update refreshes the widgets, turns the active ids back into values
 * and reacts to the two buttons. Start stores the three values and asks for world generation,
 * while Title and the back key ask for the title state without storing anything themselves. The
 * ids filled in by onEnter drive update, so a screen has to be entered before it is updated.
 */
#include "screens/SetupGameStateHandler.h"

#include <utility>

#include "core/Game.h"
#include "core/GameState.h"
#include "screens/ScreenButtons.h"

namespace vorel_game {

namespace {

// Every option's caption appears at one place under the grid, naming the option under the mouse.
const Vector2 captionPlace{22.0f, 42.0f};

} // namespace

// The working values of 1 last only until onEnter replaces them with the game's.
SetupGameStateHandler::SetupGameStateHandler(std::shared_ptr<Game> game)
    : game(std::move(game)),
      backgroundColor{32, 32, 32, 255},
      uiHandler(),
      teamGroup(),
      teamIds{},
      workingTeam(1),
      worldSizeGroup(),
      worldSizeIds{},
      workingWorldSize(1),
      difficultyGroup(),
      difficultyIds{},
      workingDifficulty(1),
      titleButtonId(0),
      startButtonId(0),
      backgroundId(0)
{
    uiHandler.setSoundPlayer(this->game->uiSounds());
    teamGroup.setSoundPlayer(this->game->uiSounds());
    worldSizeGroup.setSoundPlayer(this->game->uiSounds());
    difficultyGroup.setSoundPlayer(this->game->uiSounds());
}

SetupGameStateHandler::~SetupGameStateHandler() = default;

// N ties ids and choices to the same length, so ids[i] is always the button made from choices[i];
// a mismatch does not compile.
template <std::size_t N>
void SetupGameStateHandler::fillGroup(UiPushButtonGroup& group, std::array<int, N>& ids,
                                      const std::array<Choice, N>& choices, int activeIndex)
{
    // Entering the screen again refills the same group, so the old buttons have to go first or
    // they would pile up.
    group.clear();
    for (std::size_t i = 0; i < N; ++i) {
        UiPushButton button = ScreenButtons::pushButton(*game, choices[i].base, choices[i].centre);
        // Caption offsets count from the button's own centre, so the shared place is converted for
        // each button: Small at (37, 29) gets (-15, 13), which leads back to (22, 42).
        const Vector2 offset{captionPlace.x - choices[i].centre.x, captionPlace.y - choices[i].centre.y};
        ScreenButtons::caption(button, *game, choices[i].label, offset);
        ids[i] = group.addButton(button);
    }
    // Out of range: the group keeps its first button active.
    if (activeIndex >= 0 && activeIndex < static_cast<int>(N)) {
        group.setActiveId(ids[static_cast<std::size_t>(activeIndex)]);
    }
}

void SetupGameStateHandler::onEnter()
{
    ShowCursor();
    workingTeam = game->getTeam();
    workingWorldSize = game->getWorldSize();
    workingDifficulty = game->getDifficulty();

    uiHandler.clear();
    backgroundId = uiHandler.addImage(UiImage(game->imagePath("setup_screen.png"), Vector2{32.0f, 32.0f}));

    // Teams count from 1 but button indexes from 0. Team 1 activates index 0, and every other
    // value activates index 1, so this group never gets an index out of range.
    fillGroup(teamGroup, teamIds,
              std::array<Choice, 2>{{{"blueteam", "Team 1", {37.0f, 21.0f}}, {"orangeteam", "Team 2", {45.0f, 21.0f}}}},
              workingTeam == 1 ? 0 : 1);
    // World size and difficulty count from 0 and serve directly as indexes: 0 is Small, 1 Medium
    // and 2 Large.
    fillGroup(worldSizeGroup, worldSizeIds,
              std::array<Choice, 3>{{{"small", "Small", {37.0f, 29.0f}},
                                     {"medium", "Medium", {45.0f, 29.0f}},
                                     {"large", "Large", {53.0f, 29.0f}}}},
              workingWorldSize);
    fillGroup(
        difficultyGroup, difficultyIds,
        std::array<Choice, 3>{
            {{"easy", "Easy", {37.0f, 37.0f}}, {"normal", "Normal", {45.0f, 37.0f}}, {"hard", "Hard", {53.0f, 37.0f}}}},
        workingDifficulty);

    titleButtonId = uiHandler.addButton(ScreenButtons::backButton(*game, "Title"));
    UiButton start = ScreenButtons::plainButton(*game, "right_button", Vector2{60.0f, 60.0f});
    ScreenButtons::caption(start, *game, "Start", Vector2{-16.0f, -10.0f});
    startButtonId = uiHandler.addButton(start);
}

void SetupGameStateHandler::onExit()
{
    uiHandler.clear();
    HideCursor();
}

void SetupGameStateHandler::update()
{
    UiFocus& focus = game->getFocus();
    uiHandler.update(focus);
    teamGroup.update(focus);
    worldSizeGroup.update(focus);
    difficultyGroup.update(focus);

    // The team goes down by one to match the button indexes and back up afterwards: the second
    // button has index 1 and gives team 2.
    workingTeam = ScreenButtons::indexOf(teamIds, teamGroup.getActiveId(), workingTeam - 1) + 1;
    workingWorldSize = ScreenButtons::indexOf(worldSizeIds, worldSizeGroup.getActiveId(), workingWorldSize);
    workingDifficulty = ScreenButtons::indexOf(difficultyIds, difficultyGroup.getActiveId(), workingDifficulty);

    if (uiHandler.getButton(titleButtonId).wasClicked()) {
        game->changeState(GameStateTitle);
    } else if (uiHandler.getButton(startButtonId).wasClicked()) {
        // The choices are stored before the change of state, so they are in the game already
        // whenever the next state reads them.
        game->setTeam(workingTeam);
        game->setWorldSize(workingWorldSize);
        game->setDifficulty(workingDifficulty);
        game->changeState(GameStateGenerateWorld);
    }
    if (UiFocus::isBackPressed()) {
        game->changeState(GameStateTitle);
    }
}

void SetupGameStateHandler::draw()
{
    ClearBackground(backgroundColor);
    // The handler holds the background picture and draws before the groups, so it cannot paint
    // over their buttons.
    uiHandler.draw();
    teamGroup.draw();
    worldSizeGroup.draw();
    difficultyGroup.draw();
}

const UiPushButtonGroup& SetupGameStateHandler::getTeamGroup() const
{
    return teamGroup;
}

const UiPushButtonGroup& SetupGameStateHandler::getWorldSizeGroup() const
{
    return worldSizeGroup;
}

const UiPushButtonGroup& SetupGameStateHandler::getDifficultyGroup() const
{
    return difficultyGroup;
}

} // namespace vorel_game
