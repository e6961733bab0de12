// The GL batch renderer (Renderer.cpp): what the drawing modules hand it, and its state.
#ifndef ORVANE_RENDERER_H
#define ORVANE_RENDERER_H

#include "PlatformOnly.h"
#include "backend/GLResources.h"
#include "raylib.h"

// Array sizes raylib 3.0 keeps in rlgl.h, not in raylib.h.
#define MAX_SHADER_LOCATIONS 32
#define MAX_MATERIAL_MAPS 12

namespace orvane_platform {

struct BatchVertex {
    float x, y, z;
    float u, v;
    unsigned char r, g, b, a;
};

inline void putVertex(BatchVertex*& out, float x, float y, float z, float u, float v, Color c)
{
    *out++ = BatchVertex{x, y, z, u, v, c.r, c.g, c.b, c.a};
}

// GL setup after the context exists; returns false if it is older than GL 3 (or GL ES 3).
bool initRenderer(int width, int height);
void shutdownRenderer();
// Back to InitWindow's GL state (test reuse of a kept window).
void resetRenderState();
bool rendererReady();

// Resets the viewport, 2D ortho and identity modelview for a window size.
void setupScreenViewport(int width, int height);
void loadIdentityModelview();

// Reserves space for `count` vertices of a primitive kind drawn with a
// texture; may flush first. Returns where to write them.
BatchVertex* batchReserve(unsigned int glMode, unsigned int textureId, int count);
void flushBatch();
// glBufferData, counted: presenting allocates no buffer once the batch's exists.
void allocateBuffer(GLenum target, GLsizeiptr bytes, const void* data, GLenum usage);
long bufferAllocations();

// false while a frame is made up: what it draws into the window is dropped and it is not swapped.
void setWindowShown(bool shown);
bool windowShown();

// The window's pass: from one EndDrawing to the next, what is drawn into the window is held back
// while it is only a clear and batched 2D. EndDrawing finishes it: true when the frame is to be
// presented, false when it would show exactly what the window shows already (nothing was drawn)
// or is made up. `mustPresent` presents it whatever it holds.
bool finishWindowPass(bool mustPresent);
// After the swap (or in its place): the next pass begins.
void startWindowPass();
// The window must be drawn again at the next frame that is presented: something outside the game
// (an expose, a resize, a focus change) changed what it shows.
void requestPresent();
// What the pass held is drawn now, and the rest of it goes to the GL as drawn: before reading the
// window back, or drawing into it what cannot be held.
void commitWindowPass();

// z used for 2D vertices.
float depth2D();

unsigned int defaultTextureId();
// Must follow any glBindTexture outside the renderer: it caches the binding.
void forgetBoundTexture();
// Vertex arrays are bound only through this, which caches the binding.
void bindVertexArray(unsigned int id);
unsigned int meshShaderProgram();

// Current projection and modelview, as raylib keeps them.
Matrix currentProjection();
Matrix currentModelview();

// Draws one mesh immediately with the given model matrix, colour and texture.
void drawMeshNow(const Mesh& mesh, const Matrix& model, Color color, unsigned int textureId);

// What a texture's alpha holds, from its pixels or from what was drawn into it, weakest first.
// A source whose alpha is 1 everywhere is drawn without blending (the blend would give the source
// itself, to the bit); a source whose alpha is only ever 0 or 1 keeps a target's alpha as it was.
enum class TextureAlpha : unsigned char { mixed, binary, opaque };
void setTextureAlpha(unsigned int textureId, TextureAlpha alpha);
// Draws since the process started that needed no blending, for the test hook.
long unblendedDrawCount();

} // namespace orvane_platform

#endif
