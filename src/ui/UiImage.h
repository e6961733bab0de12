/*
 * Declares a copyable image value whose position is the centre of the texture, not its corner.
 */
#pragma once

#include <string>

#include "raylib.h"

namespace vorel_game {

// A texture centred on a point of the canvas.
class UiImage {
public:
    UiImage();
    UiImage(const std::string& path, Vector2 position);
    virtual ~UiImage();

    void setPosition(Vector2 newPosition);
    Vector2 getPosition() const;
    // The area covered, in the same coordinates as the position; all zero for a
    // default-constructed image.
    Rectangle getRectangle() const;
    void setVisible(bool shown);
    bool isVisible() const;
    bool isLoaded() const;
    void draw() const;

private:
    Vector2 position;
    float rotation;
    Rectangle rectangle;
    Texture2D texture;
    bool visible;
    bool loaded;
};

} // namespace vorel_game
