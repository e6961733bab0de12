/*
 * Sets up a latching press that can only turn on, and draws the look matching its state.
 */
#include "ui/UiPushButton.h"

namespace vorel_game {

UiPushButton::UiPushButton() = default;

UiPushButton::UiPushButton(const std::string& normalPath, const std::string& hoveredNormalPath,
                           const std::string& activePath, const std::string& hoveredActivePath, Vector2 position)
    : press(UiLatchingPress::Effect::turnOn, normalPath, hoveredNormalPath, activePath, hoveredActivePath, position)
{
}

UiPushButton::~UiPushButton() = default;

void UiPushButton::draw() const
{
    if (!press.isShown()) {
        return;
    }
    const int state = press.getState();
    press.getLooks().drawLook(state);
    // 1 and 3 are the hovered states, off and on, so the caption shows only under the pointer.
    if (state == 1 || state == 3) {
        press.getLooks().drawLabel();
    }
}

} // namespace vorel_game
