/*
 * Turns the pointer into an on flag and a state number for buttons that stay on. The first frame
 * of a press sets the latch and decides the flag, further held frames only follow the hovering,
 * and letting go frees the latch for the next press.
 */
#include "ui/UiLatchingPress.h"

namespace vorel_game {

UiLatchingPress::UiLatchingPress()
    : looks(),
      effect(Effect::turnOn),
      state(0),
      visible(true),
      latched(false),
      on(false),
      loaded(false)
{
}

UiLatchingPress::UiLatchingPress(Effect effect, const std::string& normalPath, const std::string& hoveredNormalPath,
                                 const std::string& activePath, const std::string& hoveredActivePath, Vector2 position)
    : looks(normalPath, hoveredNormalPath, activePath, hoveredActivePath, position),
      effect(effect),
      state(0),
      visible(true),
      latched(false),
      on(false),
      loaded(true)
{
}

UiFourLooks& UiLatchingPress::getLooks()
{
    return looks;
}

const UiFourLooks& UiLatchingPress::getLooks() const
{
    return looks;
}

bool UiLatchingPress::isOn() const
{
    return on;
}

// Leaves the state number alone; the new value reaches it at the next update.
void UiLatchingPress::setOn(bool value)
{
    on = value;
}

void UiLatchingPress::setVisible(bool shown)
{
    visible = shown;
}

bool UiLatchingPress::isVisible() const
{
    return visible;
}

int UiLatchingPress::getState() const
{
    return state;
}

bool UiLatchingPress::isLatched() const
{
    return latched;
}

bool UiLatchingPress::isLoaded() const
{
    return loaded;
}

bool UiLatchingPress::isShown() const
{
    return loaded && visible;
}

void UiLatchingPress::update(const UiPointer& pointer)
{
    if (!isShown()) {
        return;
    }
    const bool inside = looks.contains(pointer.position);
    // A press that begins elsewhere latches too, so sliding onto the button while holding it does
    // not trigger it.
    if (latched) {
        if (!pointer.down) {
            latched = false;
        }
    } else if (pointer.down) {
        // The first frame of a press decides, however long it is then held.
        latched = true;
        if (inside) {
            // Pressed while on, a flip gives off and state 1, whereas turnOn stays on with state
            // 3.
            switch (effect) {
            case Effect::turnOn: on = true; break;
            case Effect::flip: on = !on; break;
            }
            state = on ? 3 : 1;
        } else {
            state = on ? 2 : 0;
        }
        return;
    }
    // On counts 2 and hovered counts 1, so both give 3. Held frames and the frame of the release
    // end up here as well.
    state = (on ? 2 : 0) + (inside ? 1 : 0);
}

} // namespace vorel_game
