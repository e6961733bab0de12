/*
 * Shows one texture centred on a point, keeping the rectangle in step with the position on each
 * move. An image made without a path counts as not loaded and ignores both moving and drawing.
 */
#include "ui/UiImage.h"

#include "ui/TextureCache.h"
#include "ui/UiPlacement.h"

namespace vorel_game {

UiImage::UiImage()
    : position{0.0f, 0.0f},
      rotation(0.0f),
      rectangle{0.0f, 0.0f, 0.0f, 0.0f},
      texture{},
      visible(true),
      loaded(false)
{
}

UiImage::UiImage(const std::string& path, Vector2 position)
    : position(position),
      rotation(0.0f),
      rectangle{},
      texture(TextureCache::get(path)),
      visible(true),
      loaded(true)
{
    // The size comes from the texture, so this has to wait until it has been fetched.
    rectangle = UiPlacement::centredOn(position, texture);
}

UiImage::~UiImage() = default;

void UiImage::setPosition(Vector2 newPosition)
{
    if (!loaded) {
        return;
    }
    position = newPosition;
    rectangle = UiPlacement::centredOn(position, texture);
}

Vector2 UiImage::getPosition() const
{
    return position;
}

Rectangle UiImage::getRectangle() const
{
    return rectangle;
}

void UiImage::setVisible(bool shown)
{
    visible = shown;
}

bool UiImage::isVisible() const
{
    return visible;
}

bool UiImage::isLoaded() const
{
    return loaded;
}

void UiImage::draw() const
{
    if (!loaded || !visible) {
        return;
    }
    // raylib rotates about the given corner, not the centre; both constructors leave the rotation
    // at 0.
    DrawTextureEx(texture, Vector2{rectangle.x, rectangle.y}, rotation, 1.0f, WHITE);
}

} // namespace vorel_game
