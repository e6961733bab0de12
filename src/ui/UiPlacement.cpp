/*
 * Stateless helpers that turn a centre point and a texture size into a drawing corner, and put
 * captions relative to that same centre.
 */
#include "ui/UiPlacement.h"

namespace vorel_game {

UiPlacement::~UiPlacement() = default;

Rectangle UiPlacement::centredOn(Vector2 centre, const Texture2D& texture)
{
    const float width = static_cast<float>(texture.width);
    const float height = static_cast<float>(texture.height);
    // A 15x5 texture centred on (50, 20) gets the corner (42.5, 17.5), which drawAt then truncates
    // to (42, 17).
    return Rectangle{centre.x - 0.5f * width, centre.y - 0.5f * height, width, height};
}

void UiPlacement::drawAt(const Texture2D& texture, const Rectangle& area)
{
    DrawTexture(texture, static_cast<int>(area.x), static_cast<int>(area.y), WHITE);
}

void UiPlacement::drawLabel(const Font& font, const std::string& label, Vector2 centre, Vector2 offset, Color color)
{
    if (label.empty()) {
        return;
    }
    DrawTextEx(font, label.c_str(), Vector2{centre.x + offset.x, centre.y + offset.y}, 5.0f, 1.0f, color);
}

} // namespace vorel_game
