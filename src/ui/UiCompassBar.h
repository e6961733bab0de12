#pragma once

#include <string>

#include "raylib.h"

namespace vorel_game {

// A 20x5 window sliding over a compass strip: one strip pixel per 9 degrees of heading, drawn in
// whole strip columns on whole canvas pixels.
class UiCompassBar {
public:
    UiCompassBar();
    UiCompassBar(const std::string& stripPath, Vector2 position);
    virtual ~UiCompassBar();

    // Any angle in degrees; stored wrapped into [0, 360).
    void setHeading(float degrees);
    float getHeading() const;
    Rectangle getSourceRectangle() const;
    Rectangle getDestinationRectangle() const;
    void setVisible(bool shown);
    bool isVisible() const;
    bool isLoaded() const;
    void draw() const;

private:
    Rectangle destination;
    Texture2D texture;
    bool visible;
    bool loaded;
    float heading;
    Rectangle source;
};

} // namespace vorel_game
