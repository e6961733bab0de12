/*
 * Keeps the widgets of the settings screen together with the values being edited, so the game's
 * own settings stay untouched while pins and switch are moved. The id fields are filled by onEnter
 * and mean nothing before it.
 */
#pragma once

#include <array>
#include <memory>

#include "ui/UiHandler.h"
#include "ui/UiPushButtonGroup.h"

namespace vorel_game {

class Game;

// Two levels of 0 to 5 as rows of pins and the show-labels switch. Working copies until "OK".
class SettingsGameStateHandler {
public:
    explicit SettingsGameStateHandler(std::shared_ptr<Game> game);
    virtual ~SettingsGameStateHandler();

    void onEnter();
    void onExit();
    void update();
    void draw();

    const UiPushButtonGroup& getFirstRow() const;
    const UiPushButtonGroup& getSecondRow() const;

private:
    void fillRow(UiPushButtonGroup& row, std::array<int, 6>& ids, float y, int level);

    std::shared_ptr<Game> game;
    UiHandler uiHandler;
    int backgroundId;
    int cancelButtonId;
    int okButtonId;
    UiPushButtonGroup firstRow;
    // Slot n holds the id of the pin for level n.
    std::array<int, 6> firstRowIds;
    int workingFirstLevel;
    int workingSecondLevel;
    UiPushButtonGroup secondRow;
    std::array<int, 6> secondRowIds;
    int labelsSwitchId;
    bool workingShowLabels;
};

} // namespace vorel_game
