/*
 * Shows a value as a cursor picture placed along a bar picture. The constructor fixes the bar's
 * rectangle once, and placeCursor derives the cursor's from it, first there and then on every
 * setValue. draw only uses the stored corners, so a change to the value or the geometry has to go
 * through placeCursor to be seen.
 */
#include "ui/UiControlBar.h"

#include "ui/TextureCache.h"
#include "ui/UiPlacement.h"

namespace vorel_game {

UiControlBar::UiControlBar()
    : axis(Axis::horizontal),
      position{0.0f, 0.0f},
      barRectangle{},
      cursorRectangle{},
      barTexture{},
      cursorTexture{},
      visible(true),
      loaded(false),
      value(0.0f)
{
}

UiControlBar::UiControlBar(Axis axis, const std::string& barPath, const std::string& cursorPath, Vector2 position)
    : axis(axis),
      position(position),
      barRectangle{},
      cursorRectangle{},
      barTexture(TextureCache::get(barPath)),
      cursorTexture(TextureCache::get(cursorPath)),
      visible(true),
      loaded(true),
      value(0.0f)
{
    // The bar's rectangle has to come first: placeCursor takes its travel from it, and a zero size
    // would leave the cursor still for every value.
    barRectangle = UiPlacement::centredOn(position, barTexture);
    placeCursor();
}

UiControlBar::~UiControlBar() = default;

void UiControlBar::setValue(float newValue)
{
    value = newValue;
    placeCursor();
}

// The cursor's fixed 2-pixel shift along the axis is part of the instrument's look, whatever the
// cursor's size; across the axis it is centred on the bar.
void UiControlBar::placeCursor()
{
    const float width = static_cast<float>(cursorTexture.width);
    const float height = static_cast<float>(cursorTexture.height);
    switch (axis) {
    case Axis::horizontal: {
        // Half the bar in whole pixels, rounded down: a width of 21 gives 10, so a value of 0.5
        // puts the cursor's left edge at position.x - 2 - 5.
        const int half = static_cast<int>(barRectangle.width) / 2;
        cursorRectangle = Rectangle{(position.x - 2.0f) - static_cast<float>(half) * value, position.y - 0.5f * height,
                                    width, height};
        break;
    }
    case Axis::vertical: {
        const int half = static_cast<int>(barRectangle.height) / 2;
        // Canvas y grows downwards, so subtracting moves the cursor up for positive values.
        cursorRectangle =
            Rectangle{position.x - 0.5f * width, (position.y - 2.0f) - static_cast<float>(half) * value, width, height};
        break;
    }
    }
}

float UiControlBar::getValue() const
{
    return value;
}

Rectangle UiControlBar::getBarRectangle() const
{
    return barRectangle;
}

Rectangle UiControlBar::getCursorRectangle() const
{
    return cursorRectangle;
}

void UiControlBar::setVisible(bool shown)
{
    visible = shown;
}

bool UiControlBar::isVisible() const
{
    return visible;
}

bool UiControlBar::isLoaded() const
{
    return loaded;
}

void UiControlBar::draw() const
{
    if (!loaded || !visible) {
        return;
    }
    // The bar goes first so that the cursor lies on top of it.
    DrawTextureEx(barTexture, Vector2{barRectangle.x, barRectangle.y}, 0.0f, 1.0f, WHITE);
    DrawTextureEx(cursorTexture, Vector2{cursorRectangle.x, cursorRectangle.y}, 0.0f, 1.0f, WHITE);
}

} // namespace vorel_game
