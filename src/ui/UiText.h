/*
 * Declares a copyable text value; wording, colour and font are fixed at construction, while
 * position and visibility can change.
 */
#pragma once

#include <string>

#include "raylib.h"

namespace vorel_game {

// One line of text, placed by its top-left corner.
class UiText {
public:
    UiText();
    UiText(const std::string& text, Color color, Vector2 position, Font font);
    virtual ~UiText();

    // Takes the top-left corner, not the centre that UiImage::setPosition expects.
    void setPosition(Vector2 newPosition);
    Vector2 getPosition() const;
    std::string getText() const;
    void setVisible(bool shown);
    bool isVisible() const;
    bool isLoaded() const;
    void draw() const;

private:
    Font font;
    std::string text;
    Color color;
    Vector2 position;
    bool visible;
    bool loaded;
};

} // namespace vorel_game
