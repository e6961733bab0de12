/*
 * Keeps a single selection over push buttons held in a private handler. An update first lets the
 * handler apply the press, which can leave two buttons active, and followPress then moves the
 * selection and turns the old one off.
 */
#include "ui/UiPushButtonGroup.h"

#include <utility>

namespace vorel_game {

UiPushButtonGroup::UiPushButtonGroup() : handler(), ids(), activeId(0)
{
}

UiPushButtonGroup::~UiPushButtonGroup() = default;

int UiPushButtonGroup::addButton(const UiPushButton& button)
{
    const bool first = activeId == 0;
    // The handler stores a copy, so the first button is activated before it is handed over.
    UiPushButton stored = button;
    if (first) {
        stored.setActive(true);
    }
    const int id = handler.addPushButton(stored);
    ids.push_back(id);
    if (first) {
        activeId = id;
    }
    return id;
}

UiPushButton UiPushButtonGroup::getButton(int id)
{
    return handler.getPushButton(id);
}

int UiPushButtonGroup::getActiveId() const
{
    return activeId;
}

void UiPushButtonGroup::setActiveId(int id)
{
    if (id == activeId) {
        return;
    }
    handler.setPushButtonActive(activeId, false);
    activeId = id;
    handler.setPushButtonActive(activeId, true);
}

std::vector<int> UiPushButtonGroup::getIds() const
{
    return ids;
}

void UiPushButtonGroup::setSoundPlayer(UiSoundPlayer player)
{
    handler.setSoundPlayer(std::move(player));
}

void UiPushButtonGroup::update(const UiPointer& pointer)
{
    handler.update(pointer);
    followPress();
}

void UiPushButtonGroup::update(UiFocus& focus)
{
    handler.update(focus);
    followPress();
}

// A press has just made a second button active; the selection moves to it.
void UiPushButtonGroup::followPress()
{
    for (int id : ids) {
        // With 1 selected and 3 just pressed, both are active here; 3 is found and 1 is switched
        // off.
        if (id != activeId && handler.getPushButton(id).isActive()) {
            setActiveId(id);
            return;
        }
    }
}

void UiPushButtonGroup::draw() const
{
    handler.draw();
}

void UiPushButtonGroup::clear()
{
    handler.clear();
    ids.clear();
    // Back to 0, so the next button added counts as the first and starts active.
    activeId = 0;
}

} // namespace vorel_game
