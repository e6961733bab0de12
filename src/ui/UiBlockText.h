/*
 * Declares a text widget that can be built empty first and assigned a filled one later.
 */
#pragma once

#include <string>

#include "raylib.h"

namespace vorel_game {

// Text wrapped at word boundaries inside a rectangle.
class UiBlockText {
public:
    UiBlockText();
    UiBlockText(const std::string& text, Color color, Rectangle rectangle, Font font);
    virtual ~UiBlockText();

    std::string getText() const;
    void setVisible(bool shown);
    bool isVisible() const;
    bool isLoaded() const;
    void draw() const;

private:
    // Copies share the font's glyph data and the destructor frees nothing, so the font must stay
    // loaded elsewhere.
    Font font;
    std::string text;
    Color color;
    Rectangle rectangle;
    bool visible;
    bool loaded;
};

} // namespace vorel_game
