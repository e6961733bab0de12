#pragma once

#include <vector>

#include "raylib.h"
#include "ui/UiHandler.h"
#include "ui/UiToggleButton.h"

namespace vorel_game {

// A set of toggle buttons with one marked as selected; the selection moves only through
// setActiveId, never by a press. The first button added starts on.
class UiToggleButtonGroup {
public:
    UiToggleButtonGroup();
    virtual ~UiToggleButtonGroup();

    int addButton(const UiToggleButton& button);
    UiToggleButton getButton(int id);
    int getActiveId() const;
    void setActiveId(int id);
    std::vector<int> getIds() const;

    void setSoundPlayer(UiSoundPlayer player);
    void update(const UiPointer& pointer);
    void update(UiFocus& focus);
    void draw() const;
    void clear();

private:
    UiHandler handler;
    std::vector<int> ids;
    int activeId;
};

} // namespace vorel_game
