// Shared state and helpers between the platform layer's source files.
// Nothing outside src/platform includes this.
#ifndef ORVANE_PLATFORM_INTERNAL_H
#define ORVANE_PLATFORM_INTERNAL_H

#include "formats/Allocation.h"
#include "PlatformOnly.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

// The back end's GL header (DesktopBackendGL.h or WebBackendGL.h), chosen by the build together
// with the back end's source file.
#include ORVANE_BACKEND_GL_HEADER

#include "raylib.h"
#include "../core/FramePacing.h"

#include <cstddef>
#include <string>
#include <vector>

// Array sizes raylib 3.0 keeps in rlgl.h, not in raylib.h.
#define MAX_SHADER_LOCATIONS 32
#define MAX_MATERIAL_MAPS 12

namespace orvane_platform {

// ---- window, timing, input (Core.cpp, Input.cpp) -------------------------
struct InputState {
    static const int keyCount = 512;
    static const int buttonCount = 3;
    // Keys, then mouse buttons: one level array and one change queue serve both.
    static const int channelCount = keyCount + buttonCount;
    static const int firstButton = keyCount;
    // Bounds how many frames the game can trail behind a key that is hammered while a frame
    // takes long: eight presses with their releases.
    static const int maxQueuedChanges = 16;
    char current[channelCount];
    char previous[channelCount];
    // Changes that arrived but wait for later polls. Each flips the level, so a
    // channel's queue is fully described by its length.
    unsigned char queued[channelCount];
    // Where the cursor was at each queued button change, oldest first.
    Vector2 queuedAt[buttonCount][maxQueuedChanges];
    Vector2 position;     // what this frame reports
    Vector2 livePosition; // where the cursor is now
    int leftActsAs;       // the button a left press with Alt or Ctrl stands for, until its release
    Vector2 offset;
    Vector2 scale;
    double wheelSteps; // arrived and not yet reported; fractions wait for more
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
    bool screenshotPending; // F12: taken from the next frame before it is presented
};

WindowState &window();
InputState &input();

// Clears all input state; the mouse goes to the window centre.
void resetInput(int width, int height);
// Installs the GLFW input callbacks both back ends share on the window (keys are each back
// end's own: GLFW's on the desktop, the page's by position in the browser).
void installInputCallbacks(GLFWwindow *window);
// The once-per-frame input poll EndDrawing does.
void pollInputEvents();
// Takes the screenshot F12 asked for, if any, from the frame about to be presented.
void takePendingScreenshot();

// What the back ends call when their own event sources report, so that each source has one
// handler and no back end replaces another file's callbacks:
// the window now has this size in pixels (Core.cpp);
void windowResized(int width, int height);
// the wheel turned by this many notches, upwards positive, fractions allowed (Input.cpp);
void wheelScrolled(double notches);
// the key at this place on the keyboard (a GLFW key code) went down or up (Input.cpp).
void keyChanged(int key, bool down, bool repeat);
// What the browser makes of the fingers on the canvas: a button change at a point, the cursor
// moved (window coordinates), and every key and button let go when the page loses the focus.
void queueMouseButton(int button, bool down, Vector2 at);
void moveCursor(Vector2 to);
void releaseEverything();

// Counts every LOG_WARNING call, printed or not.
int warningsLogged();

// ---- files (Core.cpp) ----------------------------------------------------
// Largest file any loader reads whole; no art file comes near it.
const size_t maxFileBytes = 256u << 20;
// The whole of a regular file (*size bytes); false and *reason when it is
// missing, not a regular file (a FIFO, socket or device is refused without
// waiting), larger than `largest` bytes, too large for memory or unreadable.
// Nothing is allocated for a file that is too large.
bool readFileBytes(const char *fileName, size_t largest, Allocated *bytes, size_t *size, std::string *reason);
// ---- sound files (SoundFiles.cpp) ----------------------------------------
// Largest sound file read whole; our longest music loop is a small part of it.
const size_t maxSoundFileBytes = 32u << 20;
// Most frames decoded into memory for one Sound: a little over a minute and a half.
const size_t maxSoundFrames = 1u << 22;

// A WAV or OGG Vorbis file held in memory, read as interleaved 16-bit frames
// from its start; one or two channels at a rate the ear can use.
struct SoundSource;
// The file's format by its name's extension; nullptr and *reason when the
// `size` bytes are not a sound we can read. The source keeps the bytes.
SoundSource *openSoundSource(const char *fileName, Allocated bytes, size_t size, std::string *reason);
void closeSoundSource(SoundSource *source);
unsigned int soundSourceRate(const SoundSource *source);
unsigned int soundSourceChannels(const SoundSource *source);
// Frames the file says it holds (an OGG's may be wrong; reads stop where the data does).
size_t soundSourceFrames(const SoundSource *source);
// Up to `frames` frames into out; fewer only at the end of the data.
size_t readSoundFrames(SoundSource *source, short *out, size_t frames);
void rewindSoundSource(SoundSource *source);
// A whole file decoded: a 16-bit Wave (data from malloc), or no data and *reason.
Wave decodeWave(const char *fileName, Allocated bytes, size_t size, std::string *reason);
// ---- back end: the desktop (GL 3.3 core) or the browser (WebGL 2), one of
// DesktopBackend.cpp and WebBackend.cpp, chosen by the build. Everything
// that differs between the two lives behind these functions.

// -- the window
// Window hints for the context this back end draws with (and the window
// flags only it knows).
void setContextHints();
// A kept window takes the resizable flag again (test reuse).
void restoreResizable(GLFWwindow *window);
// InitWindow could not open a window: says why, once, and gives up.
void onWindowFailed();
// After the window and its current context exist: connects the back end's
// resize and wheel events to windowResized and wheelScrolled.
void onWindowCreated(GLFWwindow *window, int width, int height);
// The window's icon from RGBA8 pixels (the browser page has its own).
void setWindowIcon(GLFWwindow *window, const Image &image);
// The system's mouse cursor over the window: shown, hidden, or hidden and
// locked to the window (DisableCursor).
enum class SystemCursor { shown, hidden, locked };
void setSystemCursor(GLFWwindow *window, SystemCursor cursor);
// Before the window opens, and before InitWindow returns: the size the window really has (the
// browser: the canvas's, which the page sets).
void adoptWindowSize(int *width, int *height);
// A presented frame ended at *now (glfwGetTime()): the game steps the frames from here run, at
// least one, all but the last made up without presenting. The desktop sleeps until a step is due
// and moves *now to the wake-up; in the browser the page's animation-frame callback runs the steps
// due itself, so every frame here is one.
int stepsAfterPresenting(vorel_game::FramePacing &pacer, double *now);
// Called after every frame: memory the game freed in bulk goes back to the system where the
// allocator can return it (the browser's WebAssembly memory never shrinks).
void returnFreedHeap();
// The most vertices a mesh drawn with 16-bit indices may have: all 65536 on the desktop; WebGL 2
// always restarts primitives at index 65535, so one fewer there.
size_t largestShortIndexedMesh();
// Blocks while the window is minimised (the browser never minimises).
void waitWhileMinimized();
// Just before a poll applies the input queues: what the back end derives over time (the
// browser's touch gestures: a long press, a tap's position shown for a frame first).
void pollBackendInput();
// Fullscreen on or off: the desktop's window on its monitor, the browser's page.
void toggleFullscreen(GLFWwindow *window);
// The window is gone: the page learns the game has ended.
void onWindowClosed();
// The audio device may be opened now (the desktop), or on the player's first
// gesture (the browser's autoplay rule): openDevice is called then.
void requestAudioDevice(void (*openDevice)());
// The device is open: the browser silences a hidden page from now on.
void onAudioDeviceOpened(void *alcDevice);
void onAudioDeviceClosed();
// false once the device has gone away (unplugged headphones).
bool audioDeviceConnected(void *alcDevice);
// The master volume changed: the page's mute button shows it.
void onMasterVolume(float volume);
// A file was written for the player (a screenshot, a GIF clip): it stays in the working directory
// on the desktop; the page offers it as a download.
void onFileWritten(const char *fileName, const char *mimeType);
// A clip started or stopped recording: the page shows that it records.
void onScreenRecording(bool recording);

// -- GL resources
// The first lines of every shader: the GLSL version (and default precision)
// of this back end's context; the shader bodies are the same for both.
const char *shaderHeader();
// The renderer could not start on the context (too old, or its shaders would not build): an error
// in the back end's words. The window then goes, and the game ends itself (the browser's program
// ends at once).
void onRendererFailed(const char *glVersion);
// Uploads level 0 of the bound texture in a raylib format whose GL triple is given: the GL's error
// for it, GL_NO_ERROR when it took the pixels.
GLenum uploadTextureLevel0(const void *data, int width, int height, int format, GLint internalFormat, GLenum glFormat,
                         GLenum type);
// Reads level 0 of a texture in its own format into data.
void readTextureLevel0(unsigned int id, int width, int height, int format, GLenum glFormat, GLenum type,
                       void *data);

#ifdef __EMSCRIPTEN__
// ---- the browser's keys by position and its touches (WebInput.cpp) -------
void installWebInput();
void removeWebInput();
#endif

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
BatchVertex *batchReserve(unsigned int glMode, unsigned int textureId, int count);
void flushBatch();
// glBufferData, counted: presenting allocates no buffer once the batch's exists.
void allocateBuffer(GLenum target, GLsizeiptr bytes, const void *data, GLenum usage);
long bufferAllocations();

// false while a frame is made up: what it draws into the window is dropped and it is not swapped.
void setWindowShown(bool shown);
bool windowShown();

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

// What a texture's alpha holds, from its pixels or from what was drawn into it, weakest first.
// A source whose alpha is 1 everywhere is drawn without blending (the blend would give the source
// itself, to the bit); a source whose alpha is only ever 0 or 1 keeps a target's alpha as it was.
enum class TextureAlpha : unsigned char { mixed, binary, opaque };
void setTextureAlpha(unsigned int textureId, TextureAlpha alpha);
// Draws since the process started that needed no blending, for the test hook.
long unblendedDrawCount();

// ---- textures (Textures.cpp) ---------------------------------------------
// Uploads pixel data in a raylib format; returns 0 on failure.
unsigned int uploadTexture(const void *data, int width, int height, int format);
// What the alpha of pixel data in a raylib format holds (no data: nothing known).
TextureAlpha alphaOfPixels(const void *data, int width, int height, int format);
// Reads level 0 of a texture in its own format.
void *readTexturePixels(unsigned int id, int width, int height, int format);
// Reads the default framebuffer's back buffer, upright RGBA8.
Image readFramebuffer();

// ---- images (Images.cpp) -------------------------------------------------
// Largest width and height of an image read from a file: more than the game
// uses, and small enough that no file can make us allocate gigabytes.
const int maxImageSide = 4096;

int bytesPerPixel(int format);
// What follows a file name's last dot, "" when it has none.
const char *extensionOf(const char *fileName);
// 0..1 to a byte, clamped: converting an out-of-range float is undefined.
unsigned char floatToByte(float v);
// ImageDecoding.cpp: decodes encoded bytes with stb_image (channels 0 keeps the stored ones).
// The size in the header is checked before anything is decoded; on failure
// the image has no data and *reason says why.
Image decodeImage(const unsigned char *bytes, size_t size, int channels, std::string *reason);
// LoadImage once the file is read: the bytes must be the format the name's
// extension says. One warning naming the file on failure.
Image loadImageFromBytes(const char *fileName, const unsigned char *bytes, size_t size);
// 8-bit RGBA image copy of any uncompressed image.
Image toRgba8(const Image &image);

// ---- text (Text.cpp) -----------------------------------------------------
void loadDefaultFont();
void unloadDefaultFont();
// Characters of a font drawn as its missing-glyph box, and why the first one was.
struct GlyphsReplaced {
    int count = 0;
    std::string firstReason;
};
// Parses and rasterises a TrueType font held in memory into glyph images, rectangles and a
// GRAY_ALPHA atlas, without GL; the caller uploads the atlas as font->texture. A glyph that
// cannot be drawn is drawn as the missing-glyph box and counted in *replaced. false, with
// nothing allocated and *failure saying why (table and reason), for a font that is damaged,
// would not fit the atlas or not fit in memory.
bool rasteriseTrueType(const unsigned char *data, size_t size, int fontSize, const int *fontChars, int count,
                       Font *font, Image *atlas, std::string *failure, GlyphsReplaced *replaced);

// ---- models (Models.cpp, GltfLoader.cpp) --------------------------------
void uploadMesh(Mesh *mesh);
// Issues the draw of an uploaded mesh whose vertex array is bound.
void drawUploadedMesh(const Mesh &mesh);
// The mesh's vertices carry colours of their own (whose alpha nothing checks).
bool hasVertexColours(const Mesh &mesh);
// Bytes of mesh buffers the GL driver holds now.
size_t uploadedMeshBytes();

// What a glTF file holds, on the CPU only: meshes not yet uploaded, the
// material index of each, and each material's colour and tinted image.
struct GltfMaterial {
    Color color;
    bool textured; // names a base colour texture; image has no data if it failed
    Image image;
};
struct GltfData {
    std::vector<Mesh> meshes;
    std::vector<int> meshMaterial; // materials.size() for the default material
    std::vector<GltfMaterial> materials;
};
// Parses a .glb (binary) or .gltf file's bytes; files it names are read only
// from baseDir and its subfolders. False (and *error says why) when the file
// is damaged or has no mesh; *data then holds nothing.
bool parseGltf(const unsigned char *bytes, size_t size, bool binary, const std::string &baseDir,
               const char *fileName, GltfData *data, std::string *error);
// Frees what parseGltf left in *data.
void unloadGltfData(GltfData *data);
// Meshes and materials of a glTF/glb file, uploaded; meshCount 0 (and
// *error says why) when no mesh was read.
Model loadGltf(const char *fileName, std::string *error);

} // namespace orvane_platform

#endif
