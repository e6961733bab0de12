#include "ui/UiCompassBar.h"

#include <cmath>

#include "core/Degrees.h"
#include "ui/TextureCache.h"

namespace vorel_game {

namespace {

const float windowWidth = 20.0f;
const float windowHeight = 5.0f;

} // namespace

UiCompassBar::UiCompassBar()
    : destination{},
      texture{},
      visible(true),
      loaded(false),
      heading(0.0f),
      source{12.0f, 0.0f, windowWidth, windowHeight}
{
}

UiCompassBar::UiCompassBar(const std::string& stripPath, Vector2 position)
    : destination{position.x - 0.5f * windowWidth, position.y - 0.5f * windowHeight, windowWidth, windowHeight},
      texture(TextureCache::get(stripPath)),
      visible(true),
      loaded(true),
      heading(0.0f),
      source{12.0f, 0.0f, windowWidth, windowHeight}
{
}

UiCompassBar::~UiCompassBar() = default;

void UiCompassBar::setHeading(float degrees)
{
    degrees = wrapDegrees(degrees);
    heading = degrees;
    // North sits at strip column 54; a full turn slides the window 40 columns left.
    source.x = degrees / -360.0f * 40.0f + 54.0f;
}

float UiCompassBar::getHeading() const
{
    return heading;
}

Rectangle UiCompassBar::getSourceRectangle() const
{
    return source;
}

Rectangle UiCompassBar::getDestinationRectangle() const
{
    return destination;
}

void UiCompassBar::setVisible(bool shown)
{
    visible = shown;
}

bool UiCompassBar::isVisible() const
{
    return visible;
}

bool UiCompassBar::isLoaded() const
{
    return loaded;
}

void UiCompassBar::draw() const
{
    if (!loaded || !visible) {
        return;
    }
    // The tape moves in whole strip columns (the nearest to the heading's) and the window is drawn
    // on the whole canvas pixels it covers when shifted half a pixel left and up, so every pixel
    // samples the middle of one texel. At a fractional offset pixels sample texel edges, round
    // either way, and the letters break up.
    const Rectangle tape{std::floor(source.x + 0.5f), source.y, source.width, source.height};
    const Rectangle window{std::ceil(destination.x - 1.0f), std::ceil(destination.y - 1.0f), destination.width,
                           destination.height};
    DrawTexturePro(texture, tape, window, Vector2{0.0f, 0.0f}, 0.0f, WHITE);
}

} // namespace vorel_game
