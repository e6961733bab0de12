/*
 * Hands out an id for each added widget and routes later calls through it to the stored copy. An
 * update runs only the three button kinds, compares each button's state before and after, and
 * passes at most one sound cue to the player. The focus version offers the buttons first and then
 * goes through the pointer version, so both sound alike. Getters return copies, so changing a
 * returned widget leaves the stored one as it was.
 */
#include "ui/UiHandler.h"

#include <utility>

namespace vorel_game {

UiHandler::UiHandler() : nextId(1)
{
}

UiHandler::~UiHandler() = default;

// The first id is 1, which leaves 0 free to mean no widget, as the push button group uses it.
int UiHandler::takeId()
{
    return nextId++;
}

int UiHandler::addImage(const UiImage& widget)
{
    const int id = takeId();
    images[id] = widget;
    return id;
}

// Indexing a map adds a default entry for an unknown id, so this getter cannot be const; a default
// image is not loaded and draws nothing.
UiImage UiHandler::getImage(int id)
{
    return images[id];
}

// Replaces only an image that is already there; an unknown or cleared id is ignored and adds
// nothing.
void UiHandler::setImage(int id, const UiImage& widget)
{
    auto found = images.find(id);
    if (found != images.end()) {
        found->second = widget;
    }
}

int UiHandler::addButton(const UiButton& widget)
{
    const int id = takeId();
    buttons[id] = widget;
    return id;
}

UiButton UiHandler::getButton(int id)
{
    return buttons[id];
}

int UiHandler::addToggleButton(const UiToggleButton& widget)
{
    const int id = takeId();
    toggleButtons[id] = widget;
    return id;
}

UiToggleButton UiHandler::getToggleButton(int id)
{
    return toggleButtons[id];
}

void UiHandler::setToggleButtonOn(int id, bool on)
{
    if (!toggleButtons.empty()) {
        toggleButtons[id].setOn(on);
    }
}

void UiHandler::setToggleButtonVisible(int id, bool visible)
{
    if (!toggleButtons.empty()) {
        toggleButtons[id].setVisible(visible);
    }
}

int UiHandler::addPushButton(const UiPushButton& widget)
{
    const int id = takeId();
    pushButtons[id] = widget;
    return id;
}

UiPushButton UiHandler::getPushButton(int id)
{
    return pushButtons[id];
}

void UiHandler::setPushButtonActive(int id, bool active)
{
    if (!pushButtons.empty()) {
        pushButtons[id].setActive(active);
    }
}

int UiHandler::addCompassBar(const UiCompassBar& widget)
{
    const int id = takeId();
    compassBars[id] = widget;
    return id;
}

UiCompassBar UiHandler::getCompassBar(int id)
{
    return compassBars[id];
}

float UiHandler::getCompassHeading(int id)
{
    return compassBars[id].getHeading();
}

void UiHandler::setCompassHeading(int id, float degrees)
{
    compassBars[id].setHeading(degrees);
}

int UiHandler::addControlBar(const UiControlBar& widget)
{
    const int id = takeId();
    controlBars[id] = widget;
    return id;
}

UiControlBar UiHandler::getControlBar(int id)
{
    return controlBars[id];
}

float UiHandler::getControlValue(int id)
{
    return controlBars[id].getValue();
}

void UiHandler::setControlValue(int id, float value)
{
    controlBars[id].setValue(value);
}

int UiHandler::addText(const UiText& widget)
{
    const int id = takeId();
    texts[id] = widget;
    return id;
}

UiText UiHandler::getText(int id)
{
    return texts[id];
}

void UiHandler::setTextVisible(int id, bool visible)
{
    texts[id].setVisible(visible);
}

int UiHandler::addBlockText(const UiBlockText& widget)
{
    const int id = takeId();
    blockTexts[id] = widget;
    return id;
}

UiBlockText UiHandler::getBlockText(int id)
{
    return blockTexts[id];
}

void UiHandler::setBlockTextVisible(int id, bool visible)
{
    blockTexts[id].setVisible(visible);
}

void UiHandler::setSoundPlayer(UiSoundPlayer player)
{
    soundPlayer = std::move(player);
}

// Every button's sounds come from here, so every screen has them: a tick when the mouse comes
// onto a button, a click when a button is pressed, another when a group's choice or a switch
// is pressed. Button looks: 1 hovered, 2 pressed; push and toggle looks: odd while hovered.
void UiHandler::update(const UiPointer& pointer)
{
    const bool pressing = pointer.down;
    const bool pressStarts = pointer.pressed;
    // The value count stands for no cue heard yet.
    SoundCue cue = SoundCue::count;
    // The first cue is taken whatever it is; after that only a cue other than hover replaces it,
    // so of two presses in one frame the one visited later is played.
    auto hear = [&cue](SoundCue heard) {
        // One sound a frame: a press outranks a hover.
        if (cue == SoundCue::count || heard != SoundCue::hover) {
            cue = heard;
        }
    };
    for (auto& entry : buttons) {
        const int before = entry.second.getState();
        entry.second.update(pointer);
        const int after = entry.second.getState();
        // Coming onto a button with the press already held makes no tick. The press sound needs
        // the step from 1 to 2, so the button must have been hovered in its previous state.
        if (before == 0 && after == 1 && !pressing) {
            hear(SoundCue::hover);
        } else if (before == 1 && after == 2) {
            hear(SoundCue::press);
        }
    }
    // For these kinds a press cannot be read from the states alone: pressing a push button that is
    // already active goes from 3 to 3. The pointer's pressed flag, true only on the first frame,
    // tells it instead. A hover is a step from an even state to an odd one, such as 2 to 3.
    auto listenToLatching = [&](int before, int after) {
        const bool hovered = after % 2 == 1;
        if (hovered && pressStarts) {
            hear(SoundCue::choice);
        } else if (hovered && before % 2 == 0 && !pressing) {
            hear(SoundCue::hover);
        }
    };
    for (auto& entry : toggleButtons) {
        const int before = entry.second.getState();
        entry.second.update(pointer);
        listenToLatching(before, entry.second.getState());
    }
    for (auto& entry : pushButtons) {
        const int before = entry.second.getState();
        entry.second.update(pointer);
        listenToLatching(before, entry.second.getState());
    }
    // Played after all three kinds have been visited, since a press on a later button may still
    // replace an earlier hover.
    if (cue != SoundCue::count && soundPlayer) {
        soundPlayer(cue);
    }
}

void UiHandler::update(UiFocus& focus)
{
    // One generic lambda serves the three maps because their widgets share these method names.
    // Buttons that are hidden or not loaded are left out, so the focus is not given a place where
    // nothing shows.
    auto offer = [&focus](const auto& widgets) {
        for (const auto& entry : widgets) {
            if (entry.second.isLoaded() && entry.second.isVisible()) {
                focus.offer(entry.second.getNormalRectangle());
            }
        }
    };
    offer(buttons);
    offer(toggleButtons);
    offer(pushButtons);
    update(focus.getPointer());
}

// Later kinds paint over earlier ones. Within a kind the map goes by ascending id, so a widget
// added later lies on top of one added before it.
void UiHandler::draw() const
{
    for (const auto& entry : images) {
        entry.second.draw();
    }
    for (const auto& entry : texts) {
        entry.second.draw();
    }
    for (const auto& entry : blockTexts) {
        entry.second.draw();
    }
    for (const auto& entry : compassBars) {
        entry.second.draw();
    }
    for (const auto& entry : controlBars) {
        entry.second.draw();
    }
    for (const auto& entry : buttons) {
        entry.second.draw();
    }
    for (const auto& entry : toggleButtons) {
        entry.second.draw();
    }
    for (const auto& entry : pushButtons) {
        entry.second.draw();
    }
}

// The sound player is kept, so buttons added afterwards still sound.
void UiHandler::clear()
{
    images.clear();
    buttons.clear();
    toggleButtons.clear();
    pushButtons.clear();
    compassBars.clear();
    controlBars.clear();
    texts.clear();
    blockTexts.clear();
}

} // namespace vorel_game
