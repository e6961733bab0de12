#include "ui/UiPushButton.h"

namespace vorel_game {

UiPushButton::UiPushButton()
    : looks(), state(0), visible(true), latched(false), active(false), loaded(false)
{
}

UiPushButton::UiPushButton(const std::string& normalPath, const std::string& hoveredNormalPath,
                           const std::string& activePath, const std::string& hoveredActivePath, Vector2 position)
    : looks(normalPath, hoveredNormalPath, activePath, hoveredActivePath, position), state(0), visible(true),
      latched(false), active(false), loaded(true)
{
}

UiPushButton::~UiPushButton() = default;

void UiPushButton::setLabel(const std::string& text)
{
    looks.setLabel(text);
}

void UiPushButton::setLabelOffset(Vector2 offset)
{
    looks.setLabelOffset(offset);
}

void UiPushButton::setLabelFont(Font labelFontValue)
{
    looks.setLabelFont(labelFontValue);
}

std::string UiPushButton::getLabel() const
{
    return looks.getLabel();
}

bool UiPushButton::isActive() const
{
    return active;
}

void UiPushButton::setActive(bool value)
{
    active = value;
}

void UiPushButton::setVisible(bool shown)
{
    visible = shown;
}

bool UiPushButton::isVisible() const
{
    return visible;
}

Vector2 UiPushButton::getPosition() const
{
    return looks.getPosition();
}

Rectangle UiPushButton::getNormalRectangle() const
{
    return looks.getNormalRectangle();
}

int UiPushButton::getState() const
{
    return state;
}

bool UiPushButton::isLatched() const
{
    return latched;
}

bool UiPushButton::isLoaded() const
{
    return loaded;
}

void UiPushButton::update(const UiPointer& pointer)
{
    if (!loaded || !visible) {
        return;
    }
    const bool inside = looks.contains(pointer.position);
    if (latched) {
        if (!pointer.down) {
            latched = false;
        }
    } else if (pointer.down) {
        // Selection happens on the first frame of a press, and only for a press that begins here.
        latched = true;
        if (inside) {
            active = true;
            state = 3;
        } else {
            state = active ? 2 : 0;
        }
        return;
    }
    state = (active ? 2 : 0) + (inside ? 1 : 0);
}

void UiPushButton::draw() const
{
    if (!loaded || !visible) {
        return;
    }
    looks.drawLook(state);
    if (state == 1 || state == 3) {
        looks.drawLabel();
    }
}

} // namespace vorel_game
