/*
 * Paints an on/off switch whose press logic sits in a latching press set to flip. The press's
 * state number picks the look, and with it whether the caption goes over the look, under it or is
 * left out.
 */
#include "ui/UiToggleButton.h"

namespace vorel_game {

UiToggleButton::UiToggleButton() = default;

UiToggleButton::UiToggleButton(const std::string& normalPath, const std::string& hoveredNormalPath,
                               const std::string& activePath, const std::string& hoveredActivePath, Vector2 position)
    : press(UiLatchingPress::Effect::flip, normalPath, hoveredNormalPath, activePath, hoveredActivePath, position)
{
}

UiToggleButton::~UiToggleButton() = default;

void UiToggleButton::draw() const
{
    if (!press.isShown()) {
        return;
    }
    const UiFourLooks& looks = press.getLooks();
    switch (press.getState()) {
    case 1:
        looks.drawLook(1);
        looks.drawLabel();
        break;
    case 3:
        // Hovered and on, the switch covers its caption where they overlap.
        looks.drawLabel();
        looks.drawLook(3);
        break;
    // These states show the look alone, without the caption.
    default: looks.drawLook(press.getState()); break;
    }
}

} // namespace vorel_game
