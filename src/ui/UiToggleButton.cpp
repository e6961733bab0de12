#include "ui/UiToggleButton.h"

namespace vorel_game {

UiToggleButton::UiToggleButton()
    : looks(), state(0), visible(true), latched(false), on(false), loaded(false)
{
}

UiToggleButton::UiToggleButton(const std::string& normalPath, const std::string& hoveredNormalPath,
                           const std::string& activePath, const std::string& hoveredActivePath, Vector2 position)
    : looks(normalPath, hoveredNormalPath, activePath, hoveredActivePath, position), state(0), visible(true),
      latched(false), on(false), loaded(true)
{
}

UiToggleButton::~UiToggleButton() = default;

void UiToggleButton::setLabel(const std::string& text)
{
    looks.setLabel(text);
}

void UiToggleButton::setLabelOffset(Vector2 offset)
{
    looks.setLabelOffset(offset);
}

void UiToggleButton::setLabelFont(Font labelFontValue)
{
    looks.setLabelFont(labelFontValue);
}

std::string UiToggleButton::getLabel() const
{
    return looks.getLabel();
}

bool UiToggleButton::isOn() const
{
    return on;
}

void UiToggleButton::setOn(bool value)
{
    on = value;
}

void UiToggleButton::setVisible(bool shown)
{
    visible = shown;
}

bool UiToggleButton::isVisible() const
{
    return visible;
}

Vector2 UiToggleButton::getPosition() const
{
    return looks.getPosition();
}

Rectangle UiToggleButton::getNormalRectangle() const
{
    return looks.getNormalRectangle();
}

int UiToggleButton::getState() const
{
    return state;
}

bool UiToggleButton::isLatched() const
{
    return latched;
}

bool UiToggleButton::isLoaded() const
{
    return loaded;
}

void UiToggleButton::update(const UiPointer& pointer)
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
        // One flip per press, however long it is held, and only for a press that begins here.
        latched = true;
        if (inside) {
            on = !on;
            state = on ? 3 : 1;
        } else {
            state = on ? 2 : 0;
        }
        return;
    }
    state = (on ? 2 : 0) + (inside ? 1 : 0);
}

void UiToggleButton::draw() const
{
    if (!loaded || !visible) {
        return;
    }
    switch (state) {
    case 1:
        looks.drawLook(1);
        looks.drawLabel();
        break;
    case 3:
        // Hovered and on, the switch covers its caption where they overlap.
        looks.drawLabel();
        looks.drawLook(3);
        break;
    default:
        looks.drawLook(state);
        break;
    }
}

} // namespace vorel_game
