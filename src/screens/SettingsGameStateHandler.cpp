/*
 * Lets the player choose a level from 0 to 5 in each of two pin rows and flip one labels switch,
 * working on copies until OK is clicked. onEnter takes the copies from the game and rebuilds the
 * widgets from them. update passes the shared focus to the widgets, reads the choices back and, on
 * OK, writes all three to the game before asking for the title state. Cancel and the back key ask
 * for the title without writing, so the edits are dropped. update looks its widgets up by the ids
 * stored in onEnter, so onEnter has to run first.
 */
#include "screens/SettingsGameStateHandler.h"

#include <utility>

#include "core/Game.h"
#include "core/GameState.h"
#include "screens/ScreenButtons.h"

namespace vorel_game {

namespace {

// Pin images for the levels 0 to 5, left to right.
const std::array<const char*, 6> pinBases{"cross_pin", "one_pin", "two_pin", "three_pin", "four_pin", "five_pin"};

} // namespace

SettingsGameStateHandler::SettingsGameStateHandler(std::shared_ptr<Game> game)
    : game(std::move(game)),
      uiHandler(),
      backgroundId(0),
      cancelButtonId(0),
      okButtonId(0),
      firstRow(),
      firstRowIds{},
      workingFirstLevel(5),
      workingSecondLevel(2),
      secondRow(),
      secondRowIds{},
      labelsSwitchId(0),
      workingShowLabels(true)
{
    // this-> is needed: the constructor's parameter hides the member of the same name and was
    // emptied by the move above.
    uiHandler.setSoundPlayer(this->game->uiSounds());
    firstRow.setSoundPlayer(this->game->uiSounds());
    secondRow.setSoundPlayer(this->game->uiSounds());
}

SettingsGameStateHandler::~SettingsGameStateHandler() = default;

void SettingsGameStateHandler::fillRow(UiPushButtonGroup& row, std::array<int, 6>& ids, float y, int level)
{
    row.clear();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Vector2 centre{12.0f + 8.0f * static_cast<float>(i), y};
        // A button's place in ids is its level: ids[3] belongs to three_pin at x = 12 + 8 * 3 =
        // 36.
        ids[i] = row.addButton(ScreenButtons::pushButton(*game, pinBases[i], centre));
    }
    // Out of range: the row keeps its first pin (0) active.
    if (level >= 0 && level < static_cast<int>(ids.size())) {
        row.setActiveId(ids[static_cast<std::size_t>(level)]);
    }
}

void SettingsGameStateHandler::onEnter()
{
    ShowCursor();
    workingFirstLevel = game->getFirstLevel();
    workingSecondLevel = game->getSecondLevel();
    workingShowLabels = game->getShowLabels();

    uiHandler.clear();
    backgroundId = uiHandler.addImage(UiImage(game->imagePath("settings_screen.png"), Vector2{32.0f, 32.0f}));
    cancelButtonId = uiHandler.addButton(ScreenButtons::backButton(*game, "Cancel"));
    UiButton ok = ScreenButtons::plainButton(*game, "right_button", Vector2{60.0f, 60.0f});
    ScreenButtons::caption(ok, *game, "OK", Vector2{-4.0f, -10.0f});
    okButtonId = uiHandler.addButton(ok);

    fillRow(firstRow, firstRowIds, 21.0f, workingFirstLevel);
    fillRow(secondRow, secondRowIds, 37.0f, workingSecondLevel);

    UiToggleButton labelsSwitch = ScreenButtons::toggleButton(*game, "switch", Vector2{32.0f, 52.0f});
    labelsSwitch.setOn(workingShowLabels);
    labelsSwitchId = uiHandler.addToggleButton(labelsSwitch);
}

void SettingsGameStateHandler::onExit()
{
    uiHandler.clear();
    HideCursor();
}

void SettingsGameStateHandler::update()
{
    UiFocus& focus = game->getFocus();
    uiHandler.update(focus);
    firstRow.update(focus);
    secondRow.update(focus);

    // Button ids are not levels, so the active id is looked up in the row's ids. This comes after
    // the rows' update, so a pin chosen in this frame still counts for an OK in the same frame.
    workingFirstLevel = ScreenButtons::indexOf(firstRowIds, firstRow.getActiveId(), workingFirstLevel);
    workingSecondLevel = ScreenButtons::indexOf(secondRowIds, secondRow.getActiveId(), workingSecondLevel);
    workingShowLabels = uiHandler.getToggleButton(labelsSwitchId).isOn();

    if (uiHandler.getButton(cancelButtonId).wasClicked()) {
        game->changeState(GameStateTitle);
    } else if (uiHandler.getButton(okButtonId).wasClicked()) {
        game->setFirstLevel(workingFirstLevel);
        game->setSecondLevel(workingSecondLevel);
        game->setShowLabels(workingShowLabels);
        game->changeState(GameStateTitle);
    }
    if (UiFocus::isBackPressed()) {
        game->changeState(GameStateTitle);
    }
}

// The settings picture covers the whole canvas, so there is nothing to clear.
void SettingsGameStateHandler::draw()
{
    // The handler holds the settings picture, so it draws first; after the rows it would cover
    // them.
    uiHandler.draw();
    firstRow.draw();
    secondRow.draw();
}

const UiPushButtonGroup& SettingsGameStateHandler::getFirstRow() const
{
    return firstRow;
}

const UiPushButtonGroup& SettingsGameStateHandler::getSecondRow() const
{
    return secondRow;
}

} // namespace vorel_game
