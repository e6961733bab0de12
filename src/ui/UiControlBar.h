#pragma once

#include <string>

#include "raylib.h"

namespace vorel_game {

// A horizontal bar whose cursor moves left for positive values and right for negative ones.
// Values are not clamped: beyond -1 to 1 the cursor passes the end of the bar.
class UiTurnRateBar {
public:
    UiTurnRateBar();
    UiTurnRateBar(const std::string& barPath, const std::string& cursorPath, Vector2 position);
    virtual ~UiTurnRateBar();

    void setValue(float newValue);
    float getValue() const;
    Rectangle getBarRectangle() const;
    Rectangle getCursorRectangle() const;
    void setVisible(bool shown);
    bool isVisible() const;
    bool isLoaded() const;
    void draw() const;

private:
    void placeCursor();

    Vector2 position;
    float rotation;
    Rectangle barRectangle;
    Rectangle cursorRectangle;
    Texture2D barTexture;
    Texture2D cursorTexture;
    bool visible;
    bool loaded;
    float value;
};

} // namespace vorel_game
