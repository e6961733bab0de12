/*
 * Keeps several toggle buttons in a handler and remembers which one is selected. The handler owns
 * the stored buttons, ids records them in the order added, and activeId names the selected one,
 * with 0 standing for none yet.
 */
#include "ui/UiToggleButtonGroup.h"

#include <utility>

namespace vorel_game {

UiToggleButtonGroup::UiToggleButtonGroup() : handler(), ids(), activeId(0)
{
}

UiToggleButtonGroup::~UiToggleButtonGroup() = default;

int UiToggleButtonGroup::addButton(const UiToggleButton& button)
{
    const bool first = activeId == 0;
    UiToggleButton stored = button;
    // Switched on before it is handed over, so the stored button starts on without a second call.
    if (first) {
        stored.setOn(true);
    }
    const int id = handler.addToggleButton(stored);
    ids.push_back(id);
    if (first) {
        activeId = id;
    }
    return id;
}

UiToggleButton UiToggleButtonGroup::getButton(int id)
{
    return handler.getToggleButton(id);
}

int UiToggleButtonGroup::getActiveId() const
{
    return activeId;
}

void UiToggleButtonGroup::setActiveId(int id)
{
    if (id == activeId) {
        return;
    }
    // The old button goes off before activeId is overwritten, as its id would be lost afterwards.
    handler.setToggleButtonOn(activeId, false);
    activeId = id;
    handler.setToggleButtonOn(activeId, true);
}

std::vector<int> UiToggleButtonGroup::getIds() const
{
    return ids;
}

void UiToggleButtonGroup::setSoundPlayer(UiSoundPlayer player)
{
    handler.setSoundPlayer(std::move(player));
}

void UiToggleButtonGroup::update(const UiPointer& pointer)
{
    handler.update(pointer);
}

void UiToggleButtonGroup::update(UiFocus& focus)
{
    handler.update(focus);
}

void UiToggleButtonGroup::draw() const
{
    handler.draw();
}

void UiToggleButtonGroup::clear()
{
    handler.clear();
    ids.clear();
    // Back to 0, so the next button added counts as the first again and starts on.
    activeId = 0;
}

} // namespace vorel_game
