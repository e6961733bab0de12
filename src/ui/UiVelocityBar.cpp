/*
 * Draws a bar with a cursor whose height on the screen shows a value, positive upwards and
 * negative downwards. The constructor fetches the textures and places the bar once; each setValue
 * recomputes the cursor rectangle, which draw then uses as it is.
 */
#include "ui/UiVelocityBar.h"

#include "ui/TextureCache.h"
#include "ui/UiPlacement.h"

namespace vorel_game {

UiVelocityBar::UiVelocityBar()
    : position{0.0f, 0.0f}, rotation(0.0f), barRectangle{}, cursorRectangle{}, barTexture{}, cursorTexture{},
      visible(true), loaded(false), value(0.0f)
{
}

UiVelocityBar::UiVelocityBar(const std::string& barPath, const std::string& cursorPath, Vector2 position)
    : position(position), rotation(0.0f), barRectangle{}, cursorRectangle{}, barTexture(TextureCache::get(barPath)),
      cursorTexture(TextureCache::get(cursorPath)), visible(true), loaded(true), value(0.0f)
{
    // placeCursor takes its travel from the bar's height, so the bar rectangle has to exist first.
    barRectangle = UiPlacement::centredOn(position, barTexture);
    placeCursor();
}

UiVelocityBar::~UiVelocityBar() = default;

void UiVelocityBar::setValue(float newValue)
{
    value = newValue;
    placeCursor();
}

// The cursor's fixed 2-pixel shift is part of the instrument's look, whatever the cursor's width.
void UiVelocityBar::placeCursor()
{
    // Screen y grows downwards, so a positive value is subtracted. A bar 120 high gives a half of
    // 60; with position.y 300 and value 0.5 the cursor's top edge is at 298 - 30 = 268.
    // Horizontally the cursor is centred on position.x.
    const int half = static_cast<int>(barRectangle.height) / 2;
    cursorRectangle = Rectangle{position.x - 0.5f * static_cast<float>(cursorTexture.width),
                                (position.y - 2.0f) - static_cast<float>(half) * value,
                                static_cast<float>(cursorTexture.width), static_cast<float>(cursorTexture.height)};
}

float UiVelocityBar::getValue() const
{
    return value;
}

Rectangle UiVelocityBar::getBarRectangle() const
{
    return barRectangle;
}

Rectangle UiVelocityBar::getCursorRectangle() const
{
    return cursorRectangle;
}

void UiVelocityBar::setVisible(bool shown)
{
    visible = shown;
}

bool UiVelocityBar::isVisible() const
{
    return visible;
}

bool UiVelocityBar::isLoaded() const
{
    return loaded;
}

void UiVelocityBar::draw() const
{
    if (!loaded || !visible) {
        return;
    }
    // Later draws cover earlier ones, so the cursor comes second.
    DrawTextureEx(barTexture, Vector2{barRectangle.x, barRectangle.y}, rotation, 1.0f, WHITE);
    DrawTextureEx(cursorTexture, Vector2{cursorRectangle.x, cursorRectangle.y}, rotation, 1.0f, WHITE);
}

} // namespace vorel_game
