/*
 * Turns the pointer's position and press into one of three looks and a click that lasts until the
 * next update. The state is 0 for normal, 1 for hovered and 2 for pressed; update moves it and
 * draw picks the texture from it. A click comes on the release, not on the press, so wasClicked
 * has to be read after each update and before the following one.
 */
#include "ui/UiButton.h"

#include "ui/TextureCache.h"
#include "ui/UiPlacement.h"

namespace vorel_game {

namespace {

const Color defaultLabelColor{215, 231, 208, 255};

} // namespace

UiButton::UiButton()
    : position{0.0f, 0.0f},
      normalRectangle{},
      hoveredRectangle{},
      pressedRectangle{},
      labelOffset{0.0f, 0.0f},
      label(),
      labelColor(defaultLabelColor),
      labelFont(GetFontDefault()),
      normalTexture{},
      hoveredTexture{},
      pressedTexture{},
      state(0),
      visible(true),
      held(false),
      clicked(false),
      loaded(false)
{
}

UiButton::UiButton(const std::string& normalPath, const std::string& hoveredPath, const std::string& pressedPath,
                   Vector2 position)
    : UiButton()
{
    this->position = position;
    normalTexture = TextureCache::get(normalPath);
    hoveredTexture = TextureCache::get(hoveredPath);
    pressedTexture = TextureCache::get(pressedPath);
    placeRectangles();
    // This means that paths were given, not that the files were found: the cache returns an empty
    // texture for a missing file.
    loaded = true;
}

UiButton::~UiButton() = default;

void UiButton::placeRectangles()
{
    // Each look gets a rectangle from its own texture, so pictures of different sizes share one
    // position.
    normalRectangle = UiPlacement::centredOn(position, normalTexture);
    hoveredRectangle = UiPlacement::centredOn(position, hoveredTexture);
    pressedRectangle = UiPlacement::centredOn(position, pressedTexture);
}

void UiButton::setLabel(const std::string& text)
{
    label = text;
}

void UiButton::setLabelOffset(Vector2 offset)
{
    labelOffset = offset;
}

void UiButton::setLabelFont(Font labelFontValue)
{
    labelFont = labelFontValue;
}

std::string UiButton::getLabel() const
{
    return label;
}

void UiButton::setVisible(bool shown)
{
    visible = shown;
}

bool UiButton::isVisible() const
{
    return visible;
}

void UiButton::setPosition(Vector2 newPosition)
{
    if (!loaded) {
        return;
    }
    position = newPosition;
    placeRectangles();
}

Vector2 UiButton::getPosition() const
{
    return position;
}

Rectangle UiButton::getNormalRectangle() const
{
    return normalRectangle;
}

bool UiButton::wasClicked() const
{
    return clicked;
}

int UiButton::getState() const
{
    return state;
}

bool UiButton::isHeld() const
{
    return held;
}

bool UiButton::isLoaded() const
{
    return loaded;
}

void UiButton::update(const UiPointer& pointer)
{
    // Cleared before the early return, so a button hidden right after a click does not go on
    // reporting it.
    clicked = false;
    if (!loaded || !visible) {
        return;
    }
    const bool down = pointer.down;
    const bool up = !pointer.down;
    // The normal rectangle decides the hit in every state, so a larger or smaller hovered picture
    // cannot make the state flicker at the edge.
    if (!CheckCollisionPointRec(pointer.position, normalRectangle)) {
        // A press that slides off stays pending, so sliding back on before the release still clicks.
        if (up) {
            state = 0;
            held = false;
        }
        return;
    }
    // A press counts only from state 1, so a pointer that slides on from state 0 while already
    // down does nothing. A full click runs 1, 2 on the press, then 1 with clicked set on the
    // release.
    if (down && state == 1) {
        state = 2;
        held = true;
    } else if (up && state == 2) {
        state = 1;
        held = false;
        clicked = true;
    } else if (!down) {
        state = 1;
    }
}

void UiButton::draw() const
{
    if (!loaded || !visible) {
        return;
    }
    switch (state) {
    case 0: UiPlacement::drawAt(normalTexture, normalRectangle); break;
    case 2: UiPlacement::drawAt(pressedTexture, pressedRectangle); break;
    // State 1 lands here, the one look that shows the caption.
    default:
        UiPlacement::drawAt(hoveredTexture, hoveredRectangle);
        UiPlacement::drawLabel(labelFont, label, position, labelOffset, labelColor);
        break;
    }
}

} // namespace vorel_game
