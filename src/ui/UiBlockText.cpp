/*
 * Draws one string in a single colour, word-wrapped inside a fixed rectangle, unless it is hidden
 * or was built without content.
 */
#include "ui/UiBlockText.h"

namespace vorel_game {

// raylib loads its default font when the window opens, so a block should be built after that.
UiBlockText::UiBlockText()
    : font(GetFontDefault()),
      text(),
      color{0, 0, 0, 0},
      rectangle{0.0f, 0.0f, 0.0f, 0.0f},
      visible(true),
      loaded(false)
{
}

// Only this constructor sets loaded; a default-built block draws nothing, even when visible.
UiBlockText::UiBlockText(const std::string& text, Color color, Rectangle rectangle, Font font)
    : font(font),
      text(text),
      color(color),
      rectangle(rectangle),
      visible(true),
      loaded(true)
{
}

UiBlockText::~UiBlockText() = default;

std::string UiBlockText::getText() const
{
    return text;
}

void UiBlockText::setVisible(bool shown)
{
    visible = shown;
}

bool UiBlockText::isVisible() const
{
    return visible;
}

bool UiBlockText::isLoaded() const
{
    return loaded;
}

void UiBlockText::draw() const
{
    if (!loaded || !visible) {
        return;
    }
    DrawTextRec(font, text.c_str(), rectangle, 5.0f, 1.0f, true, color);
}

} // namespace vorel_game
