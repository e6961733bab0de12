/*
 * Fetches four textures through the texture cache and works out once where each sits around a
 * shared point, so drawing only has to pick a look by its number. The caption is drawn by its own
 * call, which leaves the owner to decide in which looks it appears. Hit testing does not depend on
 * the look on show, so a hovered texture of another size cannot make the hover come and go.
 */
#include "ui/UiFourLooks.h"

#include "ui/TextureCache.h"
#include "ui/UiPlacement.h"

namespace vorel_game {

UiFourLooks::UiFourLooks()
    : position{0.0f, 0.0f},
      normalRectangle{},
      hoveredNormalRectangle{},
      activeRectangle{},
      hoveredActiveRectangle{},
      labelOffset{0.0f, 0.0f},
      label(),
      labelColor{215, 231, 208, 255},
      labelFont(GetFontDefault()),
      normalTexture{},
      hoveredNormalTexture{},
      activeTexture{},
      hoveredActiveTexture{}
{
}

// Delegates first so that the caption, its colour and its font have their defaults before the
// textures are filled in.
UiFourLooks::UiFourLooks(const std::string& normalPath, const std::string& hoveredNormalPath,
                         const std::string& activePath, const std::string& hoveredActivePath, Vector2 position)
    : UiFourLooks()
{
    this->position = position;
    normalTexture = TextureCache::get(normalPath);
    hoveredNormalTexture = TextureCache::get(hoveredNormalPath);
    activeTexture = TextureCache::get(activePath);
    hoveredActiveTexture = TextureCache::get(hoveredActivePath);
    // Each look is centred by its own size: a 120x40 hovered texture over a 100x30 normal one
    // reaches 10 pixels further left and right and 5 further up and down.
    normalRectangle = UiPlacement::centredOn(position, normalTexture);
    hoveredNormalRectangle = UiPlacement::centredOn(position, hoveredNormalTexture);
    activeRectangle = UiPlacement::centredOn(position, activeTexture);
    hoveredActiveRectangle = UiPlacement::centredOn(position, hoveredActiveTexture);
}

UiFourLooks::~UiFourLooks() = default;

void UiFourLooks::setLabel(const std::string& text)
{
    label = text;
}

void UiFourLooks::setLabelOffset(Vector2 offset)
{
    labelOffset = offset;
}

void UiFourLooks::setLabelFont(Font labelFontValue)
{
    labelFont = labelFontValue;
}

std::string UiFourLooks::getLabel() const
{
    return label;
}

Vector2 UiFourLooks::getPosition() const
{
    return position;
}

Rectangle UiFourLooks::getNormalRectangle() const
{
    return normalRectangle;
}

bool UiFourLooks::contains(Vector2 point) const
{
    return CheckCollisionPointRec(point, normalRectangle);
}

void UiFourLooks::drawLook(int look) const
{
    // An odd number is a hovered look and 2 or more an active one; a number outside 0 to 3 draws
    // nothing.
    switch (look) {
    case 0: UiPlacement::drawAt(normalTexture, normalRectangle); break;
    case 1: UiPlacement::drawAt(hoveredNormalTexture, hoveredNormalRectangle); break;
    case 2: UiPlacement::drawAt(activeTexture, activeRectangle); break;
    case 3: UiPlacement::drawAt(hoveredActiveTexture, hoveredActiveRectangle); break;
    default: break;
    }
}

void UiFourLooks::drawLabel() const
{
    UiPlacement::drawLabel(labelFont, label, position, labelOffset, labelColor);
}

} // namespace vorel_game
