/*
 * Draws a string at a settable position while it is visible. An object built without text counts
 * as not loaded: it draws nothing and ignores moves.
 */
#include "ui/UiText.h"

namespace vorel_game {

UiText::UiText() : font(GetFontDefault()), text(), color{0, 0, 0, 0}, position{0.0f, 0.0f}, visible(true), loaded(false)
{
}

UiText::UiText(const std::string& text, Color color, Vector2 position, Font font)
    : font(font),
      text(text),
      color(color),
      position(position),
      visible(true),
      loaded(true)
{
}

UiText::~UiText() = default;

void UiText::setPosition(Vector2 newPosition)
{
    if (loaded) {
        position = newPosition;
    }
}

Vector2 UiText::getPosition() const
{
    return position;
}

std::string UiText::getText() const
{
    return text;
}

void UiText::setVisible(bool shown)
{
    visible = shown;
}

bool UiText::isVisible() const
{
    return visible;
}

bool UiText::isLoaded() const
{
    return loaded;
}

void UiText::draw() const
{
    if (!loaded || !visible) {
        return;
    }
    // Size 5 and spacing 1 are fixed here, so the font argument changes the glyph shapes but not
    // the drawn size.
    DrawTextEx(font, text.c_str(), position, 5.0f, 1.0f, color);
}

} // namespace vorel_game
