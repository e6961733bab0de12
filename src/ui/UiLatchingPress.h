#pragma once

#include <string>

#include "raylib.h"
#include "ui/UiFourLooks.h"
#include "ui/UiPointer.h"

namespace vorel_game {

// What push buttons and toggle buttons share: their four looks, whether they show, and how they
// follow the pointer (the mouse, or the focus's). A press counts once, on its first frame, and
// only when it begins on the button; it latches until the press is let go. States: 0 off, 1 hovered, 2 on, 3 hovered
// and on.
class UiLatchingPress {
public:
    // What a press that begins on the button does: a push button turns on, a switch flips.
    enum class Effect { turnOn, flip };

    UiLatchingPress();
    UiLatchingPress(Effect effect, const std::string& normalPath, const std::string& hoveredNormalPath,
                    const std::string& activePath, const std::string& hoveredActivePath, Vector2 position);

    UiFourLooks& getLooks();
    const UiFourLooks& getLooks() const;
    bool isOn() const;
    void setOn(bool value);
    void setVisible(bool shown);
    bool isVisible() const;
    int getState() const;
    bool isLatched() const;
    bool isLoaded() const;
    // Loaded and visible: only then is it updated and drawn.
    bool isShown() const;

    void update(const UiPointer& pointer);

private:
    UiFourLooks looks;
    Effect effect;
    int state;
    bool visible;
    bool latched;
    bool on;
    bool loaded;
};

} // namespace vorel_game
