// Shared state and helpers between the platform layer's source files.
// Nothing outside src/platform includes this.
#ifndef ORVANE_PLATFORM_INTERNAL_H
#define ORVANE_PLATFORM_INTERNAL_H

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>
#endif

#include "raylib.h"

#include <string>

namespace orvane_platform {

// ---- window, timing, input (Core.cpp, Input.cpp) -------------------------
struct InputState {
    static const int keyCount = 512;
    static const int buttonCount = 3;
    char currentKey[keyCount];
    char previousKey[keyCount];
    char currentButton[buttonCount];
    char previousButton[buttonCount];
    Vector2 position;
    Vector2 offset;
    Vector2 scale;
    int currentWheel;
    int previousWheel;
    int exitKey;
};

struct WindowState {
    GLFWwindow *window;
    bool ready;          // between a successful InitWindow and CloseWindow
    bool keepOnClose;    // test hook: CloseWindow keeps the GLFW window for reuse
    bool minimized;
    bool resized;
    bool cursorHidden;
    unsigned int flags;
    int screenWidth;
    int screenHeight;
    int screenshotCounter;
};

WindowState &window();
InputState &input();

// Clears all input state; the mouse goes to the window centre.
void resetInput(int width, int height);
// Installs the GLFW input callbacks on the window.
void installInputCallbacks(GLFWwindow *window);
// The once-per-frame input sample EndDrawing does.
void pollInputEvents();

// Counts every LOG_WARNING call, printed or not.
int warningsLogged();

// ---- back end: the desktop (GL 3.3 core) or the browser (WebGL 2), one of
// DesktopBackend.cpp and WebBackend.cpp, chosen by the build ------------
// Window hints for the context this back end draws with (and the window
// flags only it knows).
void setContextHints();
// A kept window takes the resizable flag again (test reuse).
void restoreResizable(GLFWwindow *window);
// After the window and its current context exist.
void onWindowCreated(GLFWwindow *window, int width, int height);
// Before InitWindow returns: the size the window really has.
void adoptWindowSize(int *width, int *height);
// Waits out the rest of a frame; the browser paces frames itself.
void waitFor(double seconds);
// Blocks while the window is minimised (the browser never minimises).
void waitWhileMinimized();
// The window is gone: the page learns the game has ended.
void onWindowClosed();
// Uploads level 0 of the bound texture `id` in a raylib format whose GL triple is given.
void uploadTextureLevel0(unsigned int id, const void *data, int width, int height, int format,
                         GLint internalFormat, GLenum glFormat, GLenum type);
// The texture `id` is being deleted.
void forgetTexture(unsigned int id);
// Refills the bound array buffer of `capacity` bytes from its start.
void streamVertices(GLsizeiptr capacity, const void *data, GLsizeiptr bytes);
// Reads level 0 of a texture in its own format into data.
void readTextureLevel0(unsigned int id, int width, int height, int format, GLenum glFormat, GLenum type,
                       void *data);

// ---- renderer (Renderer.cpp) ---------------------------------------------
struct BatchVertex {
    float x, y, z;
    float u, v;
    unsigned char r, g, b, a;
};

inline void putVertex(BatchVertex *&out, float x, float y, float z, float u, float v, Color c)
{
    *out++ = BatchVertex{ x, y, z, u, v, c.r, c.g, c.b, c.a };
}

// GL setup after the context exists; returns false if GL 3.3 core is missing.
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
BatchVertex *batchReserve(unsigned int glMode, unsigned int textureId, int count);
void flushBatch();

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
void drawMeshNow(const Mesh &mesh, const Matrix &model, Color color, unsigned int textureId);

// ---- textures (Textures.cpp) ---------------------------------------------
// Uploads pixel data in a raylib format; returns 0 on failure.
unsigned int uploadTexture(const void *data, int width, int height, int format);
// Reads level 0 of a texture in its own format.
void *readTexturePixels(unsigned int id, int width, int height, int format);
// Reads the default framebuffer's back buffer, upright RGBA8.
Image readFramebuffer();

// ---- images (Images.cpp) -------------------------------------------------
int bytesPerPixel(int format);
// 8-bit RGBA image copy of any uncompressed image.
Image toRgba8(const Image &image);

// ---- text (Text.cpp) -----------------------------------------------------
void loadDefaultFont();
void unloadDefaultFont();

// ---- models (Models.cpp, GltfLoader.cpp) --------------------------------
void uploadMesh(Mesh *mesh);
// Meshes and materials of a glTF/glb file; meshCount 0 (and *error says
// why) when no mesh was read.
Model loadGltf(const char *fileName, std::string *error);

} // namespace orvane_platform

#endif
