#pragma once

#include <vector>

#include "raylib.h"
#include "ui/UiHandler.h"
#include "ui/UiPushButton.h"

namespace vorel_game {

// Radio buttons: exactly one of the group's push buttons is active; a press on another one
// moves the selection to it. The first button added starts active.
class UiPushButtonGroup {
public:
    UiPushButtonGroup();
    virtual ~UiPushButtonGroup();

    int addButton(const UiPushButton& button);
    UiPushButton getButton(int id);
    int getActiveId() const;
    void setActiveId(int id);
    std::vector<int> getIds() const;

    void setSoundPlayer(UiSoundPlayer player);
    void update(const UiPointer& pointer);
    void update(UiFocus& focus);
    void draw() const;
    void clear();

private:
    void followPress();

    UiHandler handler;
    std::vector<int> ids;
    int activeId;
};

} // namespace vorel_game
