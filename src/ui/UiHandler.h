#pragma once

#include <map>

#include "raylib.h"
#include "ui/UiBlockText.h"
#include "ui/UiButton.h"
#include "ui/UiCompassBar.h"
#include "ui/UiControlBar.h"
#include "ui/UiFocus.h"
#include "ui/UiImage.h"
#include "ui/UiPointer.h"
#include "ui/UiPushButton.h"
#include "ui/UiSounds.h"
#include "ui/UiText.h"
#include "ui/UiToggleButton.h"

namespace vorel_game {

// The widget registry of one screen: widgets stored by value under ids from one counter shared
// by all kinds, updated with the canvas mouse and drawn in a fixed order of kinds
// (images, texts, block texts, instruments, then the three button kinds).
class UiHandler {
public:
    UiHandler();
    virtual ~UiHandler();

    int addImage(const UiImage& widget);
    UiImage getImage(int id);
    void setImage(int id, const UiImage& widget);

    int addButton(const UiButton& widget);
    UiButton getButton(int id);

    int addToggleButton(const UiToggleButton& widget);
    UiToggleButton getToggleButton(int id);
    void setToggleButtonOn(int id, bool on);
    void setToggleButtonVisible(int id, bool visible);

    int addPushButton(const UiPushButton& widget);
    UiPushButton getPushButton(int id);
    void setPushButtonActive(int id, bool active);

    int addCompassBar(const UiCompassBar& widget);
    UiCompassBar getCompassBar(int id);
    float getCompassHeading(int id);
    void setCompassHeading(int id, float degrees);

    int addControlBar(const UiControlBar& widget);
    UiControlBar getControlBar(int id);
    float getControlValue(int id);
    void setControlValue(int id, float value);

    int addText(const UiText& widget);
    UiText getText(int id);
    void setTextVisible(int id, bool visible);

    int addBlockText(const UiBlockText& widget);
    UiBlockText getBlockText(int id);
    void setBlockTextVisible(int id, bool visible);

    // The buttons' hover and press cues go to this player.
    void setSoundPlayer(UiSoundPlayer player);
    // A mouse position stands for the mouse with its left button.
    void update(const UiPointer& pointer);
    // Offers the visible buttons to the focus and follows its pointer.
    void update(UiFocus& focus);
    void draw() const;
    // Removes every widget; ids keep counting so none is ever handed out twice.
    void clear();

private:
    int takeId();

    int nextId;
    UiSoundPlayer soundPlayer;
    std::map<int, UiImage> images;
    std::map<int, UiButton> buttons;
    std::map<int, UiToggleButton> toggleButtons;
    std::map<int, UiPushButton> pushButtons;
    std::map<int, UiCompassBar> compassBars;
    std::map<int, UiControlBar> controlBars;
    std::map<int, UiText> texts;
    std::map<int, UiBlockText> blockTexts;
};

} // namespace vorel_game
