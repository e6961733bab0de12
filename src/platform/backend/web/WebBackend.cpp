// The browser back end: Emscripten's GLFW over a WebGL 2 context. The page
// sizes the canvas, the browser's animation frame paces the frames, and
// texture read-backs go through a framebuffer.
#include "backend/Audio.h"
#include "backend/Frame.h"
#include "backend/GLResources.h"
#include "backend/Input.h"
#include "backend/Window.h"
#include "backend/web/WebInput.h"
#include "formats/Allocation.h"
#include "formats/ImageFiles.h"
#include "modules/WindowState.h"

#include <AL/alc.h>

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

// The browser runs the page's events between animation frames, and a frame's steps ran on what
// the last frame's poll took: what the player did since is taken now, as the frame starts, so its
// first step sees it a frame sooner.
extern "C" EMSCRIPTEN_KEEPALIVE void orvaneAnimationFrameStarts()
{
    if (orvane_platform::window().window != nullptr)
        orvane_platform::takeLateArrivals();
}

// Emscripten's main loop asks Module.preMainLoop before every animation frame's callback; the
// page's own answer (false while the WebGL context is lost) still decides whether the frame runs.
// clang-format off
EM_JS(void, takeInputAsFramesStart, (), {
    if (Module.orvanePageBeforeFrame !== undefined) return;
    Module.orvanePageBeforeFrame = Module.preMainLoop || null;
    Module.preMainLoop = function() {
        if (Module.orvanePageBeforeFrame && Module.orvanePageBeforeFrame() === false) return false;
        Module._orvaneAnimationFrameStarts();
        return true;
    };
});
// clang-format on

namespace orvane_platform {
namespace {

const char* const canvasSelector = "#canvas";
// What one wheel notch scrolls in Chromium and Firefox, in each delta mode.
const double pixelsPerNotch = 100.0;
const double linesPerNotch = 3.0;

// The page's canvas covers only its centred square. Its drawing buffer has the pixels the page
// asks for (data-pixels: the game's own canvas), or the square's device pixels where those are
// fewer, and the compositor scales it up without smoothing (image-rendering: pixelated): the GPU
// process then presents a few thousand pixels a frame instead of a screenful.
void fitCanvasToPage(int* width, int* height)
{
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    emscripten_get_element_css_size(canvasSelector, &cssWidth, &cssHeight);
    const long square = lround(std::min(cssWidth, cssHeight) * emscripten_get_device_pixel_ratio());
    // clang-format off
    const long asked = EM_ASM_INT({ return Number(Module.canvas.dataset.pixels) || 0; });
    // clang-format on
    const long side = std::max(1L, std::min(square, asked));
    *width = (int)side;
    *height = (int)side;
    emscripten_set_canvas_element_size(canvasSelector, *width, *height);
}

EM_BOOL onPageResize(int, const EmscriptenUiEvent*, void*)
{
    int width = 0;
    int height = 0;
    fitCanvasToPage(&width, &height);
    if (window().window != nullptr)
        windowResized(width, height);
    return EM_FALSE;
}

// Browsers report the wheel downwards-positive in pixels, lines or pages;
// the game counts notches, upwards-positive, as GLFW does on the desktop.
EM_BOOL onWheel(int, const EmscriptenWheelEvent* event, void*)
{
    double notches = -event->deltaY;
    switch (event->deltaMode) {
    case DOM_DELTA_PIXEL: notches /= pixelsPerNotch; break;
    case DOM_DELTA_LINE: notches /= linesPerNotch; break;
    default: break;
    }
    if (window().window != nullptr)
        wheelScrolled(notches);
    // The wheel zooms the game, never the page.
    return EM_TRUE;
}

GLuint attachToReadFramebuffer(unsigned int id)
{
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
    return fbo;
}

// Pixels read as RGBA8 back into the texture's own format.
void fromRgba8(const unsigned char* rgba, int width, int height, int format, void* data)
{
    const size_t count = (size_t)width * height;
    unsigned char* out = static_cast<unsigned char*>(data);
    switch (format) {
    case UNCOMPRESSED_R8G8B8A8: memcpy(out, rgba, count * 4); break;
    case UNCOMPRESSED_GRAYSCALE:
        for (size_t i = 0; i < count; i++)
            out[i] = rgba[4 * i];
        break;
    case UNCOMPRESSED_GRAY_ALPHA:
        for (size_t i = 0; i < count; i++) {
            out[2 * i] = rgba[4 * i];
            out[2 * i + 1] = rgba[4 * i + 3];
        }
        break;
    default: {
        Image image = {allocate(count, 4, "texture pixels"), width, height, 1, UNCOMPRESSED_R8G8B8A8};
        if (image.data == nullptr)
            break;
        memcpy(image.data, rgba, count * 4);
        ImageFormat(&image, format);
        // Left as it was (zeroed) when memory ran out.
        if (image.format == format)
            memcpy(out, image.data, count * bytesPerPixel(format));
        UnloadImage(image);
        break;
    }
    }
}

} // namespace

void setContextHints()
{
    // An opaque canvas: the page never shows through what the game draws. The 3D scenes draw
    // into the canvas texture, which has its own depth buffer: the page's needs none.
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
}

void onWindowFailed()
{
    // main returns a failing status, and the page shows its message instead of a blank canvas.
    TraceLog(LOG_WARNING, "WINDOW: Could not open a WebGL 2 context on the page");
}

// The page's own resize and wheel events drive the window's size and the wheel: the page sizes
// the canvas, and the wheel is counted in notches (onWheel).
void onWindowCreated(GLFWwindow*, int, int)
{
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onPageResize);
    emscripten_set_wheel_callback(canvasSelector, nullptr, EM_TRUE, onWheel);
    installWebInput();
    takeInputAsFramesStart();
}

void setWindowIcon(GLFWwindow*, const Image&)
{
    // The tab shows the page's favicon, painted from the same icon.
}

void setSystemCursor(GLFWwindow* glfwWindow, SystemCursor cursor)
{
    // The browser's GLFW has no hidden cursor, only pointer lock: the canvas's style hides it.
    // clang-format off
    EM_ASM({ Module.canvas.style.cursor = $0 ? "none" : ""; }, cursor == SystemCursor::hidden);
    // clang-format on
    const bool lock = cursor == SystemCursor::locked;
    if (lock != (glfwGetInputMode(glfwWindow, GLFW_CURSOR) == GLFW_CURSOR_DISABLED)) {
        glfwSetInputMode(glfwWindow, GLFW_CURSOR, lock ? GLFW_CURSOR_DISABLED : GLFW_CURSOR_NORMAL);
    }
}

void adoptWindowSize(int* width, int* height)
{
    fitCanvasToPage(width, height);
}

int stepsAfterPresenting(orvane_common::FramePacing&, double*)
{
    return 1;
}

void returnFreedHeap()
{
    // WebAssembly memory never shrinks, so there is nothing to give back; the desktop's glibc can.
}

size_t largestShortIndexedMesh()
{
    return 65535;
}

void waitWhileMinimized()
{
    // A page is never minimised (a hidden tab gets no animation frames at all).
}

void toggleFullscreen(GLFWwindow*)
{
    // The page decides: the whole page goes fullscreen, so what it shows beside the canvas stays
    // at hand.
    // clang-format off
    EM_ASM({ Module.canvas.dispatchEvent(new Event('togglefullscreen')); });
    // clang-format on
}

void onWindowClosed()
{
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, nullptr);
    emscripten_set_wheel_callback(canvasSelector, nullptr, EM_TRUE, nullptr);
    removeWebInput();
    // clang-format off
    EM_ASM({
        if (Module.onGameEnded) Module.onGameEnded();
    });
    // clang-format on
}

const char* shaderHeader()
{
    // WebGL 2 speaks OpenGL ES 3.0's shading language.
    return "#version 300 es\nprecision highp float;\n";
}

void onRendererFailed(const char* glVersion)
{
    // The program ends here, whether the window was opening or the first frame drawing, and the
    // page tells the player from its exit status.
    TraceLog(LOG_ERROR, "GL: the game cannot draw with this browser's WebGL 2 (%s)", glVersion);
    emscripten_force_exit(1);
}

void onFileWritten(const char* fileName, const char* mimeType)
{
    // The page's memory is no place to keep it: the player gets it as a download.
    // clang-format off
    EM_ASM({
        const name = UTF8ToString($0);
        Module.saveFile(name, FS.readFile(name), UTF8ToString($1));
        FS.unlink(name);
    }, fileName, mimeType);
    // clang-format on
}

void onScreenRecording(bool recording)
{
    // clang-format off
    EM_ASM({ window.dispatchEvent(new CustomEvent("orvane-recording", { detail: $0 !== 0 })); }, recording);
    // clang-format on
}

// Formats and sizes are checked before an upload, so the GL could only refuse one for want of
// memory, and a browser then loses the whole context, which the page handles. Asking the GL for its
// error would make the page wait on the GPU process once per texture (a fifth of the start).
GLenum uploadTextureLevel0(const void* data, int width, int height, int format, GLint internalFormat, GLenum glFormat,
                           GLenum type)
{
    // WebGL 2 has no texture swizzle: grey images go up as (g, g, g, a).
    if (data != nullptr && (format == UNCOMPRESSED_GRAYSCALE || format == UNCOMPRESSED_GRAY_ALPHA)) {
        Image rgba = toRgba8(Image{const_cast<void*>(data), width, height, 1, format});
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data);
        UnloadImage(rgba);
        return GL_NO_ERROR;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, glFormat, type, data);
    return GL_NO_ERROR;
}

// WebGL 2 has no glGetTexImage. Each read makes the page wait for the GPU process: a large world's
// 64 island read-backs took about 50 ms together (under 7 ms for the slowest), against a generation
// of about 900 ms paced by the browser's frames, so a CPU copy of every texture would save nothing
// a player notices.
void readTextureLevel0(unsigned int id, int width, int height, int format, GLenum, GLenum, void* data)
{
    const size_t bytes = (size_t)width * height * 4;
    unsigned char* rgba = static_cast<unsigned char*>(allocate(bytes, 1, "texture pixels"));
    if (rgba == nullptr)
        return;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // Every format GetTextureData accepts can be drawn into, so the framebuffer is complete; asking
    // would cost one more wait for the GPU process.
    GLuint fbo = attachToReadFramebuffer(id);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    glDeleteFramebuffers(1, &fbo);
    fromRgba8(rgba, width, height, format, data);
    free(rgba);
}

namespace {

void (*pendingAudioDevice)() = nullptr;
ALCdevice* openAudioDevice = nullptr;

} // namespace

} // namespace orvane_platform

// Emscripten's OpenAL pauses and resumes a device's WebAudio context with these.
extern "C" void emscripten_alcDevicePauseSOFT(ALCdevice* device);
extern "C" void emscripten_alcDeviceResumeSOFT(ALCdevice* device);

// Called by the page's first gesture: the audio context made inside it is allowed to run.
extern "C" EMSCRIPTEN_KEEPALIVE void orvaneUnlockAudio()
{
    void (*open)() = orvane_platform::pendingAudioDevice;
    orvane_platform::pendingAudioDevice = nullptr;
    if (open != nullptr)
        open();
}

// Escape, Ctrl and the other modifiers are no gesture to browsers (Ctrl+F12 starts with one): an
// audio context made on them would stay suspended and the console would say so. Where the browser
// tells whether the event was a gesture, that decides.
// clang-format off
EM_JS(void, waitForAudioGesture, (), {
    var events = [ "pointerdown", "keydown", "touchend" ];
    function unlock(event) {
        if (navigator.userActivation ? !navigator.userActivation.isActive
                                     : event.type == "keydown" && event.key == "Escape") return;
        events.forEach(function(name) { window.removeEventListener(name, unlock, true); });
        Module._orvaneUnlockAudio();
    }
    events.forEach(function(name) { window.addEventListener(name, unlock, true); });
});
// clang-format on

// A hidden tab is silent; its frames stop too, so the music would only stutter there.
// clang-format off
EM_JS(void, silenceHiddenPage, (), {
    if (Module.orvaneAudioVisibility) return;
    Module.orvaneAudioVisibility = function() { Module._orvaneAudioPageVisible(document.hidden ? 0 : 1); };
    document.addEventListener("visibilitychange", Module.orvaneAudioVisibility);
    Module.orvaneAudioVisibility();
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void orvaneAudioPageVisible(int visible)
{
    ALCdevice* device = orvane_platform::openAudioDevice;
    if (device == nullptr)
        return;
    if (visible) {
        emscripten_alcDeviceResumeSOFT(device);
    } else {
        emscripten_alcDevicePauseSOFT(device);
    }
}

namespace orvane_platform {

void requestAudioDevice(void (*openDevice)())
{
    // An audio context made before the player's first tap, click or key would be refused, and
    // the browser says so in the console: the device waits for that gesture instead.
    pendingAudioDevice = openDevice;
    waitForAudioGesture();
}

void onAudioDeviceOpened(ALCdevice* device)
{
    openAudioDevice = device;
    silenceHiddenPage();
}

void onAudioDeviceClosed()
{
    openAudioDevice = nullptr;
}

bool audioDeviceConnected(ALCdevice*)
{
    return true;
}

void onMasterVolume(float volume)
{
    // The page's mute button shows what the game chose.
    // clang-format off
    EM_ASM({ window.dispatchEvent(new CustomEvent("orvane-volume", { detail: $0 })); }, volume);
    // clang-format on
}

} // namespace orvane_platform
