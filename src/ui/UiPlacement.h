#pragma once

#include <string>

#include "raylib.h"

namespace vorel_game {

// How widgets place their textures (centred on a point, drawn at whole pixels) and their captions.
class UiPlacement {
public:
    virtual ~UiPlacement();

    // The texture's own size with its centre on the given point.
    static Rectangle centredOn(Vector2 centre, const Texture2D& texture);
    // Draws at the area's corner, truncated toward zero to whole pixels.
    static void drawAt(const Texture2D& texture, const Rectangle& area);
    // A button caption at the button's centre plus its offset, in the font's native size; empty draws nothing.
    static void drawLabel(const Font& font, const std::string& label, Vector2 centre, Vector2 offset, Color color);
};

} // namespace vorel_game
