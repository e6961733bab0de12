#pragma once

#include <string>

#include "raylib.h"
#include "ui/UiPointer.h"
#include "ui/UiFourLooks.h"

namespace vorel_game {

// A latching button: a press that begins on it makes it active, and only something else
// (its group) makes it inactive again.
class UiPushButton {
public:
    UiPushButton();
    UiPushButton(const std::string& normalPath, const std::string& hoveredNormalPath, const std::string& activePath,
                 const std::string& hoveredActivePath, Vector2 position);
    virtual ~UiPushButton();

    void setLabel(const std::string& text);
    void setLabelOffset(Vector2 offset);
    void setLabelFont(Font labelFontValue);
    std::string getLabel() const;
    bool isActive() const;
    void setActive(bool value);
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
    bool active;
    bool loaded;
};

} // namespace vorel_game
