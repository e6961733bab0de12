// Window, frame timing, logging and small helpers of the raylib core module.
#include "backend/Frame.h"
#include "backend/GLResources.h"
#include "backend/Window.h"
#include "formats/Log.h"
#include "formats/ReplacingFile.h"
#include "modules/InputState.h"
#include "modules/Models.h"
#include "modules/ScreenRecorder.h"
#include "modules/Text.h"
#include "modules/Textures.h"
#include "modules/WindowState.h"
#include "platform_testing.h"
#include "renderer/Renderer.h"

#include <cerrno>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace orvane_platform {
namespace {

WindowState windowState = {};

struct TimingState {
    double previous;
    double update;
    double draw;
    double frame;
    double target;
    bool pacing = true;
    long presented;
    orvane_common::FramePacing pacer;
    // Frames to run next without presenting, before the next presented one.
    int framesToMakeUp;
};

TimingState timing = {};

// The tests' stand-in for the frame clock: time stands still but for the pacer's sleeps.
struct FakeClock {
    bool on;
    double now;
    void (*whileAsleep)(double from, double to);
};

FakeClock fakeClock = {};

void errorCallback(int error, const char* description)
{
    TraceLog(LOG_WARNING, "GLFW: Error: %i Description: %s", error, description);
}

void iconifyCallback(GLFWwindow*, int iconified)
{
    windowState.minimized = iconified != 0;
    requestPresent();
}

bool createWindow(int width, int height, const char* title)
{
    const unsigned int flags = windowState.flags;
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_VISIBLE, (flags & FLAG_WINDOW_HIDDEN) ? GLFW_FALSE : GLFW_TRUE);
    glfwWindowHint(GLFW_RESIZABLE, (flags & FLAG_WINDOW_RESIZABLE) ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_DECORATED, (flags & FLAG_WINDOW_UNDECORATED) ? GLFW_FALSE : GLFW_TRUE);
    if (flags & FLAG_MSAA_4X_HINT)
        glfwWindowHint(GLFW_SAMPLES, 4);
    setContextHints();

    GLFWmonitor* monitor = (flags & FLAG_FULLSCREEN_MODE) ? glfwGetPrimaryMonitor() : nullptr;
    // The page's canvas opens at the size it keeps: resizing a WebGL canvas makes the page wait.
    adoptWindowSize(&width, &height);
    GLFWwindow* window = glfwCreateWindow(width, height, title, monitor, nullptr);
    if (window == nullptr)
        return false;
    windowState.window = window;
    glfwMakeContextCurrent(window);
    glfwSetWindowIconifyCallback(window, iconifyCallback);
    // Uncovered or damaged: what the window showed is gone, whatever the game draws next.
    glfwSetWindowRefreshCallback(window, [](GLFWwindow*) { requestPresent(); });
    installInputCallbacks(window);
    onWindowCreated(window, width, height);
    return true;
}

void setCursor(SystemCursor cursor)
{
    if (windowState.window != nullptr)
        setSystemCursor(windowState.window, cursor);
    windowState.cursorHidden = cursor != SystemCursor::shown;
}

void destroyWindow()
{
    unloadDefaultFont();
    shutdownRenderer();
    glfwDestroyWindow(windowState.window);
    windowState.window = nullptr;
    glfwTerminate();
}

} // namespace

WindowState& window()
{
    return windowState;
}

double frameClockNow()
{
    return fakeClock.on ? fakeClock.now : glfwGetTime();
}

bool fakeSleepUntil(double deadline)
{
    if (!fakeClock.on)
        return false;
    const double from = fakeClock.now;
    if (deadline > from)
        fakeClock.now = deadline;
    if (fakeClock.whileAsleep != nullptr)
        fakeClock.whileAsleep(from, fakeClock.now);
    return true;
}

void windowResized(int width, int height)
{
    // A minimised window may report 0x0; keep the last real size so nothing
    // downstream divides by zero or sets an empty viewport.
    if (width <= 0 || height <= 0)
        return;
    windowState.screenWidth = width;
    windowState.screenHeight = height;
    windowState.resized = true;
    flushBatch();
    setupScreenViewport(width, height);
    requestPresent();
}

} // namespace orvane_platform

using namespace orvane_platform;

// ---------------------------------------------------------------------------
// Window
// ---------------------------------------------------------------------------
void InitWindow(int width, int height, const char* title)
{
    WindowState& w = windowState;
    if (title == nullptr)
        title = "";
    input().exitKey = KEY_ESCAPE;

    // Only the tests' library keeps a window across CloseWindow, and hands it back here.
    const bool reuse = w.window != nullptr;
    if (!reuse) {
        // GLFW's own errors while opening are folded into one line saying why.
        glfwSetErrorCallback(nullptr);
        if (!glfwInit()) {
            onWindowFailed();
            return;
        }
    }
    if (width <= 0 || height <= 0) {
        const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
        width = mode != nullptr ? mode->width : 1;
        height = mode != nullptr ? mode->height : 1;
    }

    if (reuse) {
        w.reuseKeptWindow(width, height, title);
    } else {
        if (!createWindow(width, height, title)) {
            onWindowFailed();
            glfwTerminate();
            return;
        }
        if (!initRenderer(width, height)) {
            // Nothing can be drawn: the window goes and IsWindowReady stays false, so the game
            // decides what to do (raylib itself would exit here).
            const GLubyte* version = glGetString(GL_VERSION);
            onRendererFailed(version != nullptr ? reinterpret_cast<const char*>(version) : "none");
            destroyWindow();
            return;
        }
        glfwSetErrorCallback(errorCallback);
    }
    glfwSwapInterval((w.flags & FLAG_VSYNC_HINT) ? 1 : 0);
    adoptWindowSize(&width, &height);

    w.ready = true;
    w.minimized = false;
    w.resized = false;
    w.cursorHidden = false;
    w.screenshotPending = false;
    w.screenWidth = width;
    w.screenHeight = height;
    setupScreenViewport(width, height);
    ClearBackground(RAYWHITE);

    srand((unsigned int)time(nullptr));
    glfwSetTime(0.0);
    fakeClock.now = 0.0;
    timing.previous = 0.0;
    timing.update = timing.draw = timing.frame = 0.0;
    timing.pacer = orvane_common::FramePacing(timing.target);
    timing.framesToMakeUp = 0;
    setWindowShown(true);

    if (!reuse)
        loadDefaultFont();
    resetInput(width, height);
}

void CloseWindow(void)
{
    endScreenRecording();
    WindowState& w = windowState;
    w.ready = false;
    if (w.window == nullptr || w.reuseKeptWindow != nullptr)
        return;
    destroyWindow();
    onWindowClosed();
}

bool IsWindowReady(void)
{
    return windowState.ready;
}

bool WindowShouldClose(void)
{
    WindowState& w = windowState;
    if (!w.ready)
        return true;
    waitWhileMinimized();
    return glfwWindowShouldClose(w.window) != 0;
}

bool IsWindowResized(void)
{
    return windowState.resized;
}

// raylib 3.0 switches the monitor to the window's size; this keeps the monitor's own mode and
// the window's size and place to come back to (the browser: the whole page).
void ToggleFullscreen(void)
{
    if (windowState.window != nullptr)
        toggleFullscreen(windowState.window);
}

void SetWindowIcon(Image image)
{
    // GLFW takes RGBA8 pixels only, and copies them before returning.
    if (image.data == nullptr || image.width <= 0 || image.height <= 0 || image.format != UNCOMPRESSED_R8G8B8A8) {
        TraceLog(LOG_WARNING, "Window icon image must be in R8G8B8A8 pixel format");
        return;
    }
    if (windowState.window != nullptr)
        setWindowIcon(windowState.window, image);
}

void SetWindowMinSize(int width, int height)
{
    if (windowState.window == nullptr)
        return;
    const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    const int maxW = mode != nullptr ? mode->width : GLFW_DONT_CARE;
    const int maxH = mode != nullptr ? mode->height : GLFW_DONT_CARE;
    glfwSetWindowSizeLimits(windowState.window, width, height, maxW, maxH);
}

void SetWindowSize(int width, int height)
{
    if (windowState.window != nullptr)
        glfwSetWindowSize(windowState.window, width, height);
}

int GetScreenWidth(void)
{
    return windowState.screenWidth;
}

int GetScreenHeight(void)
{
    return windowState.screenHeight;
}

void ShowCursor(void)
{
    setCursor(SystemCursor::shown);
}

void HideCursor(void)
{
    setCursor(SystemCursor::hidden);
}

bool IsCursorHidden(void)
{
    return windowState.cursorHidden;
}

void EnableCursor(void)
{
    setCursor(SystemCursor::shown);
}

void DisableCursor(void)
{
    setCursor(SystemCursor::locked);
}

// ---------------------------------------------------------------------------
// Frame
// ---------------------------------------------------------------------------
// Without a window the frame functions do nothing: no GLFW calls that would
// each log an error, and no pacing against a clock that never runs.
void BeginDrawing(void)
{
    if (windowState.window == nullptr)
        return;
    const double now = frameClockNow();
    timing.update = now - timing.previous;
    timing.previous = now;
    loadIdentityModelview();
}

void EndDrawing(void)
{
    if (windowState.window == nullptr)
        return;
    // A frame that would show what the window shows already is neither drawn nor swapped; a
    // screenshot or a clip wants the frame itself.
    if (finishWindowPass(windowState.screenshotPending || isScreenRecording())) {
        // F12's screenshot is of the picture the player sees, so of a presented frame.
        takePendingScreenshot();
        glfwSwapBuffers(windowState.window);
        timing.presented++;
    }
    startWindowPass();
    windowState.resized = false;

    double now = frameClockNow();
    returnFreedHeap();
    timing.draw = now - timing.previous;
    timing.previous = now;
    timing.frame = timing.update + timing.draw;

    if (timing.framesToMakeUp > 0) {
        // A made-up frame: the next one runs at once.
        timing.framesToMakeUp--;
    } else if (timing.pacing && timing.target > 0.0) {
        // A presented frame: the steps due next are run, the last of them presented.
        timing.framesToMakeUp = stepsAfterPresenting(timing.pacer, &now) - 1;
        timing.frame += now - timing.previous;
        timing.previous = now;
    }
    setWindowShown(timing.framesToMakeUp == 0);
    // Input is read last, after the pacer's sleep, so a key pressed while the game slept is seen
    // by the very next step rather than a frame later. Every frame polls, made up or not, so each
    // game step sees a key's press once.
    pollInputEvents();
}

void SetTargetFPS(int fps)
{
    timing.target = fps < 1 ? 0.0 : 1.0 / (double)fps;
    timing.pacer = orvane_common::FramePacing(timing.target);
    timing.framesToMakeUp = 0;
}

float GetFrameTime(void)
{
    return (float)timing.frame;
}

double GetTime(void)
{
    return windowState.window != nullptr ? frameClockNow() : 0.0;
}

// ---------------------------------------------------------------------------
// Colours
// ---------------------------------------------------------------------------
int ColorToInt(Color color)
{
    return (int)(((unsigned int)color.r << 24) | ((unsigned int)color.g << 16) | ((unsigned int)color.b << 8) |
                 (unsigned int)color.a);
}

Color GetColor(int hexValue)
{
    const unsigned int v = (unsigned int)hexValue;
    return Color{(unsigned char)(v >> 24), (unsigned char)(v >> 16), (unsigned char)(v >> 8), (unsigned char)v};
}

Color Fade(Color color, float alpha)
{
    if (alpha < 0.0f)
        alpha = 0.0f;
    else if (alpha > 1.0f)
        alpha = 1.0f;
    color.a = (unsigned char)(255.0f * alpha);
    return color;
}

// ---------------------------------------------------------------------------
// Misc
// ---------------------------------------------------------------------------
void SetConfigFlags(unsigned int flags)
{
    windowState.flags = flags;
}

namespace orvane_platform {

bool saveScreenshot(const char* fileName)
{
    Image image = readFramebuffer();
    if (image.data == nullptr)
        return false;
    unsigned char* p = static_cast<unsigned char*>(image.data);
    for (int i = 0; i < image.width * image.height; i++)
        p[4 * i + 3] = 255;
    const bool saved = exportImageAs(image, fileName, ExportKind::screenshot);
    UnloadImage(image);
    return saved;
}

} // namespace orvane_platform

void TakeScreenshot(const char* fileName)
{
    saveScreenshot(fileName);
}

int GetRandomValue(int min, int max)
{
    if (min > max) {
        const int tmp = max;
        max = min;
        min = tmp;
    }
    return rand() % (abs(max - min) + 1) + min;
}

// ---------------------------------------------------------------------------
// Camera: only what the custom mode does
// ---------------------------------------------------------------------------
void SetCameraMode(Camera, int mode)
{
    if (mode != CAMERA_FIRST_PERSON && mode != CAMERA_THIRD_PERSON)
        EnableCursor();
}

// ---------------------------------------------------------------------------
// Test hooks
// ---------------------------------------------------------------------------
namespace platform_testing {

void setFramePacing(bool enabled)
{
    timing.pacing = enabled;
}

void setFakeClock(void (*whileAsleep)(double from, double to))
{
    fakeClock.on = whileAsleep != nullptr;
    fakeClock.whileAsleep = whileAsleep;
}

void makeUpFrames(int count)
{
    // What the frame drew into the window so far stays drawn, as the pacer's own frames have it.
    commitWindowPass();
    timing.framesToMakeUp = count > 0 ? count : 0;
    setWindowShown(timing.framesToMakeUp == 0);
}

long bufferAllocationCount()
{
    return bufferAllocations();
}
long unblendedDrawCount()
{
    return orvane_platform::unblendedDrawCount();
}

long presentedFrameCount()
{
    return timing.presented;
}

size_t meshBufferBytes()
{
    return uploadedMeshBytes();
}

void uploadMesh(Mesh* mesh)
{
    orvane_platform::uploadMesh(mesh);
}

void seedRandom(unsigned int seed)
{
    srand(seed);
}

int warningCount()
{
    return warningsLogged();
}

} // namespace platform_testing
