#pragma once

#include <string>

#include "raylib.h"
#include "ui/UiPointer.h"
#include "ui/UiFourLooks.h"

namespace vorel_game {

// An on/off switch: every press that begins on it flips it once.
class UiToggleButton {
public:
    UiToggleButton();
    UiToggleButton(const std::string& normalPath, const std::string& hoveredNormalPath, const std::string& activePath,
                   const std::string& hoveredActivePath, Vector2 position);
    virtual ~UiToggleButton();

    void setLabel(const std::string& text);
    void setLabelOffset(Vector2 offset);
    void setLabelFont(Font labelFontValue);
    std::string getLabel() const;
    bool isOn() const;
    void setOn(bool value);
    void setVisible(bool shown);
    bool isVisible() const;
    Vector2 getPosition() const;
    Rectangle getNormalRectangle() const;
    int getState() const;
    bool isLatched() const;
    bool isLoaded() const;

    // A mouse position stands for the mouse with its left button.
    void update(const UiPointer& pointer);
    void draw() const;

private:
    UiFourLooks looks;
    int state;
    bool visible;
    bool latched;
    bool on;
    bool loaded;
};

} // namespace vorel_game
