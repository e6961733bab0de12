#include "ui/UiTurnRateBar.h"

#include "ui/TextureCache.h"
#include "ui/UiPlacement.h"

namespace vorel_game {

UiTurnRateBar::UiTurnRateBar()
    : position{0.0f, 0.0f}, rotation(0.0f), barRectangle{}, cursorRectangle{}, barTexture{}, cursorTexture{},
      visible(true), loaded(false), value(0.0f)
{
}

UiTurnRateBar::UiTurnRateBar(const std::string& barPath, const std::string& cursorPath, Vector2 position)
    : position(position), rotation(0.0f), barRectangle{}, cursorRectangle{}, barTexture(TextureCache::get(barPath)),
      cursorTexture(TextureCache::get(cursorPath)), visible(true), loaded(true), value(0.0f)
{
    barRectangle = UiPlacement::centredOn(position, barTexture);
    placeCursor();
}

UiTurnRateBar::~UiTurnRateBar() = default;

void UiTurnRateBar::setValue(float newValue)
{
    value = newValue;
    placeCursor();
}

// The cursor's fixed 2-pixel shift is part of the instrument's look, whatever the cursor's width.
void UiTurnRateBar::placeCursor()
{
    const int half = static_cast<int>(barRectangle.width) / 2;
    cursorRectangle = Rectangle{(position.x - 2.0f) - static_cast<float>(half) * value,
                                position.y - 0.5f * static_cast<float>(cursorTexture.height),
                                static_cast<float>(cursorTexture.width), static_cast<float>(cursorTexture.height)};
}

float UiTurnRateBar::getValue() const
{
    return value;
}

Rectangle UiTurnRateBar::getBarRectangle() const
{
    return barRectangle;
}

Rectangle UiTurnRateBar::getCursorRectangle() const
{
    return cursorRectangle;
}

void UiTurnRateBar::setVisible(bool shown)
{
    visible = shown;
}

bool UiTurnRateBar::isVisible() const
{
    return visible;
}

bool UiTurnRateBar::isLoaded() const
{
    return loaded;
}

void UiTurnRateBar::draw() const
{
    if (!loaded || !visible) {
        return;
    }
    DrawTextureEx(barTexture, Vector2{barRectangle.x, barRectangle.y}, rotation, 1.0f, WHITE);
    DrawTextureEx(cursorTexture, Vector2{cursorRectangle.x, cursorRectangle.y}, rotation, 1.0f, WHITE);
}

} // namespace vorel_game
