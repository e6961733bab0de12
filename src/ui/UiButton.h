#pragma once

#include <string>

#include "raylib.h"
#include "ui/UiPointer.h"

namespace vorel_game {

// A push-to-act button: normal, hovered and pressed looks, a caption while hovered and a
// click signal that lasts one update.
class UiButton {
public:
    UiButton();
    UiButton(const std::string& normalPath, const std::string& hoveredPath, const std::string& pressedPath,
             Vector2 position);
    virtual ~UiButton();

    void setLabel(const std::string& text);
    void setLabelOffset(Vector2 offset);
    void setLabelFont(Font labelFontValue);
    std::string getLabel() const;
    void setVisible(bool shown);
    bool isVisible() const;
    // Moves all three looks together; ignored unless the button was built from texture paths.
    void setPosition(Vector2 newPosition);
    Vector2 getPosition() const;
    Rectangle getNormalRectangle() const;
    bool wasClicked() const;
    int getState() const;
    bool isHeld() const;
    bool isLoaded() const;

    // A mouse position stands for the mouse with its left button.
    void update(const UiPointer& pointer);
    void draw() const;

private:
    void placeRectangles();

    Vector2 position;
    Rectangle normalRectangle;
    Rectangle hoveredRectangle;
    Rectangle pressedRectangle;
    Vector2 labelOffset;
    std::string label;
    Color labelColor;
    Font labelFont;
    Texture2D normalTexture;
    Texture2D hoveredTexture;
    Texture2D pressedTexture;
    // 0 idle, 1 hovered, 2 pressed. It stays 2 while a press has slid off the button, until the
    // release.
    int state;
    bool visible;
    // True from the press until the release, wherever the pointer is by then.
    bool held;
    bool clicked;
    bool loaded;
};

} // namespace vorel_game
