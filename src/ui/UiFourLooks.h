#pragma once

#include <string>

#include "raylib.h"

namespace vorel_game {

// What push buttons and toggle buttons look like: four textures (normal, hovered normal, active,
// hovered active) centred on one point, and a caption. Look numbers are the buttons' states.
class UiFourLooks {
public:
    UiFourLooks();
    UiFourLooks(const std::string& normalPath, const std::string& hoveredNormalPath, const std::string& activePath,
                const std::string& hoveredActivePath, Vector2 position);
    virtual ~UiFourLooks();

    void setLabel(const std::string& text);
    void setLabelOffset(Vector2 offset);
    void setLabelFont(Font labelFontValue);
    std::string getLabel() const;
    Vector2 getPosition() const;
    Rectangle getNormalRectangle() const;
    // The hit area is always the normal look's rectangle.
    bool contains(Vector2 point) const;

    void drawLook(int look) const;
    void drawLabel() const;

private:
    Vector2 position;
    Rectangle normalRectangle;
    Rectangle hoveredNormalRectangle;
    Rectangle activeRectangle;
    Rectangle hoveredActiveRectangle;
    Vector2 labelOffset;
    std::string label;
    Color labelColor;
    Font labelFont;
    Texture2D normalTexture;
    Texture2D hoveredNormalTexture;
    Texture2D activeTexture;
    Texture2D hoveredActiveTexture;
};

} // namespace vorel_game
