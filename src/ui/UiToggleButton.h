/*
 * Wraps a latching press as a switch with a caption. Pointer input goes in through update, which
 * lets the press work out its state; draw and the getters then read that state back. Nearly every
 * member forwards to the press, and draw adds the painting order.
 */
#pragma once

#include <string>

#include "raylib.h"
#include "ui/UiLatchingPress.h"

namespace vorel_game {

// An on/off switch: every press that begins on it flips it once.
class UiToggleButton {
public:
    UiToggleButton();
    // The four paths share one type, so the compiler accepts them in a wrong order: both off looks
    // come first, then both on looks.
    UiToggleButton(const std::string& normalPath, const std::string& hoveredNormalPath, const std::string& activePath,
                   const std::string& hoveredActivePath, Vector2 position);
    virtual ~UiToggleButton();

    void setLabel(const std::string& text) { press.getLooks().setLabel(text); }
    void setLabelOffset(Vector2 offset) { press.getLooks().setLabelOffset(offset); }
    void setLabelFont(Font labelFontValue) { press.getLooks().setLabelFont(labelFontValue); }
    std::string getLabel() const { return press.getLooks().getLabel(); }
    bool isOn() const { return press.isOn(); }
    void setOn(bool value) { press.setOn(value); }
    void setVisible(bool shown) { press.setVisible(shown); }
    bool isVisible() const { return press.isVisible(); }
    Vector2 getPosition() const { return press.getLooks().getPosition(); }
    Rectangle getNormalRectangle() const { return press.getLooks().getNormalRectangle(); }
    int getState() const { return press.getState(); }
    bool isLatched() const { return press.isLatched(); }
    bool isLoaded() const { return press.isLoaded(); }

    // A mouse position stands for the mouse with its left button.
    void update(const UiPointer& pointer) { press.update(pointer); }
    void draw() const;

private:
    // The only field: on state, visibility and caption have no second copy here that could
    // disagree with it.
    UiLatchingPress press;
};

} // namespace vorel_game
