// Textures on the GL (Textures.cpp), for the modules that upload or read them.
#ifndef ORVANE_TEXTURES_H
#define ORVANE_TEXTURES_H

#include "PlatformOnly.h"
#include "raylib.h"
#include "renderer/Renderer.h"

namespace orvane_platform {

// Uploads pixel data in a raylib format; returns 0 on failure.
unsigned int uploadTexture(const void* data, int width, int height, int format);
// What the alpha of pixel data in a raylib format holds (no data: nothing known).
TextureAlpha alphaOfPixels(const void* data, int width, int height, int format);
// Reads level 0 of a texture in its own format.
void* readTexturePixels(unsigned int id, int width, int height, int format);
// Reads the default framebuffer's back buffer, upright RGBA8.
Image readFramebuffer();

} // namespace orvane_platform

#endif
