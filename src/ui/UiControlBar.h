#pragma once

#include <string>

#include "raylib.h"

namespace vorel_game {

// A bar with a cursor that shows a value from -1 to 1 along the bar's axis: on a horizontal bar
// (the turn rate) it moves left for positive values, on a vertical one (the speed) up. Values are
// not clamped: beyond -1 to 1 the cursor passes the end of the bar.
class UiControlBar {
public:
    enum class Axis { horizontal, vertical };

    UiControlBar();
    UiControlBar(Axis axis, const std::string& barPath, const std::string& cursorPath, Vector2 position);
    virtual ~UiControlBar();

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

    Axis axis;
    Vector2 position;
    Rectangle barRectangle;
    Rectangle cursorRectangle;
    Texture2D barTexture;
    Texture2D cursorTexture;
    bool visible;
    bool loaded;
    float value;
};

} // namespace vorel_game
