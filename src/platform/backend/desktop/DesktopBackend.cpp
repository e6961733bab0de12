// The desktop back end: a GL 3.3 core context in a GLFW window, frames paced
// by sleeping to a deadline, textures read back with glGetTexImage.
#include "backend/Audio.h"
#include "backend/Frame.h"
#include "backend/GLResources.h"
#include "backend/Input.h"
#include "backend/Window.h"
#include "modules/Gamepads.h"
#include "modules/WindowState.h"
#include "platform_testing.h"
#include "renderer/Renderer.h"

#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include <string>

namespace orvane_platform {
namespace {

// Before main, so before anything opens a file or the X connection or starts a thread.
// - A game started with its output closed would otherwise hand descriptor 1 to the X connection
//   and write its warnings into the X stream; so closed standard descriptors are opened on
//   /dev/null. Output to a pipe whose reader has gone fails with EPIPE (TraceLog drops the line)
//   instead of ending the game by SIGPIPE.
// - The game allocates on one thread; the GL driver's and the mixer's threads would each get a
//   malloc arena of their own, 64 MB of address space apiece (with llvmpipe's threads, 771 MB
//   reserved at the title instead of 313 MB), which a memory limit counts. One arena serves all.
__attribute__((constructor)) void prepareProcess()
{
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; fd++) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // open takes the lowest free descriptor, which is this one.
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened != fd && opened >= 0)
            close(opened);
    }
    signal(SIGPIPE, SIG_IGN);
    mallopt(M_ARENA_MAX, 1);
}

// Where the window was before it went fullscreen, to come back to.
struct WindowedPlace {
    int x, y, width, height;
};

WindowedPlace windowed = {};

// Without a sound card ALSA and OpenAL Soft print nine lines of their own before the game's one
// warning. They keep quiet unless the player asked OpenAL Soft for its log (ALSOFT_LOGLEVEL), who
// then hears from both. ALSA is the library OpenAL Soft loads itself; its error handler is set in
// the same copy, which stays loaded (RTLD_NODELETE) so the handler never goes away.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...)
{
}

void quietAudioLibraries()
{
    if (getenv("ALSOFT_LOGLEVEL") != nullptr)
        return;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NODELETE);
    if (alsa == nullptr)
        return;
    auto setHandler = (int (*)(AlsaErrorHandler))dlsym(alsa, "snd_lib_error_set_handler");
    if (setHandler != nullptr)
        setHandler(ignoreAlsaError);
    dlclose(alsa);
}

void centreOnPrimaryMonitor(GLFWwindow* window, int width, int height)
{
    const GLFWvidmode* mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    if (mode == nullptr)
        return;
    int x = (mode->width - width) / 2;
    int y = (mode->height - height) / 2;
    glfwSetWindowPos(window, x < 0 ? 0 : x, y < 0 ? 0 : y);
}

// Keeps the GL driver libraries, which GLFW and libglvnd load on demand, resident until exit.
// glfwTerminate would otherwise unload them, and their teardown leaves blocks LeakSanitizer
// reports from an unknown module. Only the sanitized build, where LeakSanitizer runs, needs it.
#if defined(__SANITIZE_ADDRESS__)
int pinModule(struct dl_phdr_info* info, size_t, void*)
{
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
        // The handle is never closed: that is the point.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

void pinLoadedLibraries()
{
    dl_iterate_phdr(pinModule, nullptr);
}
#else
void pinLoadedLibraries()
{
}
#endif

void sleepUntil(double deadline)
{
    if (fakeSleepUntil(deadline))
        return;
    // An absolute deadline on the monotonic clock: the pacer's step times are absolute, so a
    // wake-up that comes late shortens the next wait rather than adding up, and nothing spins.
    const double seconds = deadline - glfwGetTime();
    if (seconds <= 0.0)
        return;
    timespec wake = {};
    clock_gettime(CLOCK_MONOTONIC, &wake);
    const long long nanos = (long long)wake.tv_nsec + (long long)(seconds * 1e9);
    wake.tv_sec += (time_t)(nanos / 1000000000);
    wake.tv_nsec = (long)(nanos % 1000000000);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
    }
}

} // namespace

void setContextHints()
{
    glfwWindowHint(GLFW_TRANSPARENT_FRAMEBUFFER, (window().flags & FLAG_WINDOW_TRANSPARENT) ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    // The X11 class docks match against the desktop entry's StartupWMClass (GLFW would take the title).
    glfwWindowHintString(GLFW_X11_CLASS_NAME, "orvane64");
    glfwWindowHintString(GLFW_X11_INSTANCE_NAME, "orvane64");
}

void onWindowFailed()
{
    // GLFW's reason, in plain words for the commonest one.
    const char* description = nullptr;
    glfwGetError(&description);
    const char* display = getenv("DISPLAY");
    const char* wayland = getenv("WAYLAND_DISPLAY");
    if ((display == nullptr || display[0] == '\0') && (wayland == nullptr || wayland[0] == '\0')) {
        TraceLog(LOG_WARNING, "WINDOW: A graphical display is needed: DISPLAY is not set");
    } else {
        TraceLog(LOG_WARNING, "WINDOW: Could not open a window with OpenGL 3.3 core: %s",
                 description != nullptr ? description : "unknown error");
    }
    pinLoadedLibraries();
}

void onWindowCreated(GLFWwindow* glfwWindow, int width, int height)
{
    glfwSetWindowSizeCallback(glfwWindow, [](GLFWwindow*, int w, int h) { windowResized(w, h); });
    glfwSetScrollCallback(glfwWindow, [](GLFWwindow*, double, double y) { wheelScrolled(y); });
    // GLFW's key codes are places on the keyboard, whatever the layout writes there.
    glfwSetKeyCallback(glfwWindow, [](GLFWwindow*, int key, int, int action, int) {
        keyChanged(key, action != GLFW_RELEASE, action == GLFW_REPEAT);
    });
    if (!(window().flags & FLAG_FULLSCREEN_MODE))
        centreOnPrimaryMonitor(glfwWindow, width, height);
    // A game started fullscreen comes back to the size it asked for.
    windowed = WindowedPlace{0, 0, width, height};
    pinLoadedLibraries();
}

// X11 takes a window's icon in one ChangeProperty request, and a server answers a longer request
// with BadLength, on which GLFW ends the game. With BIG-REQUESTS (which every X server we know of
// offers) a request is at most 4,194,303 four-byte units: the request's header takes 6 and the
// icon's width and height 2, leaving one unit each for 4,194,295 pixels, so 2047x2047 fits and
// 2048x2048 does not. A larger icon is scaled down, nearest pixel, to the largest size that fits.
const long long largestIconPixels = 4194303 - 6 - 2;

void setWindowIcon(GLFWwindow* glfwWindow, const Image& image)
{
    GLFWimage icon = {image.width, image.height, static_cast<unsigned char*>(image.data)};
    std::vector<unsigned char> scaled;
    const long long pixels = (long long)image.width * image.height;
    if (pixels > largestIconPixels) {
        const double factor = std::sqrt((double)largestIconPixels / (double)pixels);
        int width = std::max(1, (int)(image.width * factor));
        int height = std::max(1, (int)(image.height * factor));
        while ((long long)width * height > largestIconPixels)
            (width > height ? width : height)--;
        scaled.resize((size_t)width * height * 4);
        const unsigned char* from = static_cast<const unsigned char*>(image.data);
        for (int y = 0; y < height; y++) {
            const size_t row = (size_t)((long long)y * image.height / height) * image.width;
            for (int x = 0; x < width; x++) {
                const size_t at = row + (size_t)((long long)x * image.width / width);
                memcpy(&scaled[((size_t)y * width + x) * 4], from + at * 4, 4);
            }
        }
        TraceLog(LOG_WARNING, "WINDOW: Icon of %ix%i is larger than X11 takes in one request: shown at %ix%i",
                 image.width, image.height, width, height);
        icon = {width, height, scaled.data()};
    }
    glfwSetWindowIcon(glfwWindow, 1, &icon);
}

void setSystemCursor(GLFWwindow* glfwWindow, SystemCursor cursor)
{
    int mode = GLFW_CURSOR_NORMAL;
    switch (cursor) {
    case SystemCursor::shown: mode = GLFW_CURSOR_NORMAL; break;
    case SystemCursor::hidden: mode = GLFW_CURSOR_HIDDEN; break;
    case SystemCursor::locked: mode = GLFW_CURSOR_DISABLED; break;
    }
    glfwSetInputMode(glfwWindow, GLFW_CURSOR, mode);
}

void adoptWindowSize(int*, int*)
{
    // The window has the size asked for; only the browser's canvas is sized by its page.
}

void onRendererFailed(const char* glVersion)
{
    TraceLog(LOG_ERROR, "GL: OpenGL 3.3 core profile is needed; the driver offers %s", glVersion);
}

// Big temporaries (decoded images, a world's height-map arrays) are freed between blocks the GL
// driver keeps, so glibc holds on to the freed pages: it only gives back the heap's top. Every 60
// frames, when the process has faulted in more than a few megabytes of new pages since the last
// look (a burst of allocation, as generating a world) and more than that lies free, the free pages
// go back to the system. Steady play faults nothing in, so it never pays for handing back heap
// that it would only fault in again.
void returnFreedHeap()
{
    static int framesSinceCheck = 0;
    static long faultsAtCheck = 0;
    if (++framesSinceCheck < 60)
        return;
    framesSinceCheck = 0;
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    const long pagesFaulted = usage.ru_minflt - faultsAtCheck;
    faultsAtCheck = usage.ru_minflt;
    constexpr size_t worthReturning = 8u << 20;
    if ((size_t)pagesFaulted * (size_t)sysconf(_SC_PAGESIZE) > worthReturning &&
        mallinfo2().fordblks > worthReturning) {
        malloc_trim(0);
        // The heap walk itself may fault pages in: they are not the next burst.
        getrusage(RUSAGE_SELF, &usage);
        faultsAtCheck = usage.ru_minflt;
    }
}

void onFileWritten(const char*, const char*)
{
    // The file stays in the working directory; only the browser must hand it to the player.
}

void onScreenRecording(bool)
{
}

int stepsAfterPresenting(orvane_common::FramePacing& pacer, double* now)
{
    int steps = 0;
    while ((steps = pacer.stepsAt(*now)) == 0) {
        sleepUntil(pacer.nextStepTime());
        *now = frameClockNow();
    }
    return steps;
}

size_t largestShortIndexedMesh()
{
    return 65536;
}

void waitWhileMinimized()
{
    // raylib waits out minimisation here so a hidden game burns no CPU.
    WindowState& w = window();
    while (w.minimized && !(w.flags & FLAG_WINDOW_ALWAYS_RUN) && !glfwWindowShouldClose(w.window)) {
        glfwWaitEvents();
    }
}

void onWindowClosed()
{
    // The process ends by itself; only the browser's page must learn that the game has.
}

void pollBackendInput()
{
    // GLFW reports all there is; only the browser derives gestures from touches over time.
}

namespace {

// GLFW's gamepad buttons (A, B, X, Y, bumpers, Back, Guide, Start, stick clicks, d-pad up, right,
// down, left) by raylib's names.
const int raylibButtonOfGlfw[GLFW_GAMEPAD_BUTTON_LAST + 1] = {
    GAMEPAD_BUTTON_RIGHT_FACE_DOWN, GAMEPAD_BUTTON_RIGHT_FACE_RIGHT, GAMEPAD_BUTTON_RIGHT_FACE_LEFT,
    GAMEPAD_BUTTON_RIGHT_FACE_UP,   GAMEPAD_BUTTON_LEFT_TRIGGER_1,   GAMEPAD_BUTTON_RIGHT_TRIGGER_1,
    GAMEPAD_BUTTON_MIDDLE_LEFT,     GAMEPAD_BUTTON_MIDDLE,           GAMEPAD_BUTTON_MIDDLE_RIGHT,
    GAMEPAD_BUTTON_LEFT_THUMB,      GAMEPAD_BUTTON_RIGHT_THUMB,      GAMEPAD_BUTTON_LEFT_FACE_UP,
    GAMEPAD_BUTTON_LEFT_FACE_RIGHT, GAMEPAD_BUTTON_LEFT_FACE_DOWN,   GAMEPAD_BUTTON_LEFT_FACE_LEFT,
};
// A trigger counts as its button once pulled this far (its axis runs from -1, released, to 1).
const float triggerButtonThreshold = 0.1f;

struct ScriptedGamepad {
    bool present;
    std::string name;
    GLFWgamepadstate state;
};
// The test hook's pads; once one is scripted, the real devices are not read.
bool gamepadsScripted = false;
ScriptedGamepad scriptedGamepads[GamepadReading::padCount] = {};

void readGlfwGamepad(const char* name, const GLFWgamepadstate& state, GamepadReading* reading)
{
    reading->present = true;
    if (name != nullptr)
        strncpy(reading->name, name, sizeof(reading->name) - 1);
    for (int button = 0; button <= GLFW_GAMEPAD_BUTTON_LAST; button++) {
        reading->buttons[raylibButtonOfGlfw[button]] = state.buttons[button] == GLFW_PRESS;
    }
    // raylib's axis numbers are GLFW's plus one (0 is UNKNOWN).
    for (int axis = 0; axis <= GLFW_GAMEPAD_AXIS_LAST; axis++)
        reading->axes[axis + 1] = state.axes[axis];
    reading->buttons[GAMEPAD_BUTTON_LEFT_TRIGGER_2] =
        state.axes[GLFW_GAMEPAD_AXIS_LEFT_TRIGGER] > triggerButtonThreshold;
    reading->buttons[GAMEPAD_BUTTON_RIGHT_TRIGGER_2] =
        state.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] > triggerButtonThreshold;
    // raylib 3.0 reports GLFW's last axis index as the count.
    reading->axesReported = GLFW_GAMEPAD_AXIS_LAST;
}

} // namespace

void readBackendGamepad(int index, GamepadReading* reading)
{
    if (gamepadsScripted) {
        const ScriptedGamepad& pad = scriptedGamepads[index];
        if (pad.present)
            readGlfwGamepad(pad.name.c_str(), pad.state, reading);
        return;
    }
    const int joystick = GLFW_JOYSTICK_1 + index;
    if (window().window == nullptr || !glfwJoystickPresent(joystick))
        return;
    // A joystick GLFW has no mapping for is there, with nothing pressed.
    GLFWgamepadstate state = {};
    if (!glfwGetGamepadState(joystick, &state))
        state = GLFWgamepadstate{};
    readGlfwGamepad(glfwGetJoystickName(joystick), state, reading);
}

void toggleFullscreen(GLFWwindow* glfwWindow)
{
    if (glfwGetWindowMonitor(glfwWindow) != nullptr) {
        glfwSetWindowMonitor(glfwWindow, nullptr, windowed.x, windowed.y, windowed.width, windowed.height,
                             GLFW_DONT_CARE);
        return;
    }
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    if (mode == nullptr)
        return;
    glfwGetWindowPos(glfwWindow, &windowed.x, &windowed.y);
    glfwGetWindowSize(glfwWindow, &windowed.width, &windowed.height);
    glfwSetWindowMonitor(glfwWindow, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

const char* shaderHeader()
{
    return "#version 330 core\n";
}

GLenum uploadTextureLevel0(const void* data, int width, int height, int format, GLint internalFormat, GLenum glFormat,
                           GLenum type)
{
    // Errors left by earlier calls must not be taken for this upload's.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; i++) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, glFormat, type, data);
    const GLenum error = glGetError();
    // Core profile has no luminance formats: swizzle to sample (g, g, g, a).
    if (format == UNCOMPRESSED_GRAYSCALE) {
        const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_ONE};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else if (format == UNCOMPRESSED_GRAY_ALPHA) {
        const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_GREEN};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    return error;
}

void readTextureLevel0(unsigned int id, int, int, int, GLenum glFormat, GLenum type, void* data)
{
    glBindTexture(GL_TEXTURE_2D, id);
    forgetBoundTexture();
    glGetTexImage(GL_TEXTURE_2D, 0, glFormat, type, data);
}

void requestAudioDevice(void (*openDevice)())
{
    quietAudioLibraries();
    openDevice();
}

void onAudioDeviceOpened(ALCdevice*)
{
    // The system mixes on; only the browser silences a hidden page.
}

void onAudioDeviceClosed()
{
    // Nothing was attached to the device (see onAudioDeviceOpened).
}

bool audioDeviceConnected(ALCdevice* device)
{
    // OpenAL Soft says so through ALC_EXT_disconnect.
    if (!alcIsExtensionPresent(device, "ALC_EXT_disconnect"))
        return true;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}

void onMasterVolume(float)
{
    // No page around the window shows the volume; the browser's mute button does.
}

} // namespace orvane_platform

using namespace orvane_platform;

namespace platform_testing {

void scriptGlfwGamepad(int index, const GlfwGamepadScript& pad)
{
    if (index < 0 || index >= GamepadReading::padCount)
        return;
    gamepadsScripted = true;
    ScriptedGamepad& scripted = scriptedGamepads[index];
    scripted.present = pad.present;
    scripted.name = pad.name != nullptr ? pad.name : "";
    memcpy(scripted.state.buttons, pad.buttons, sizeof(scripted.state.buttons));
    memcpy(scripted.state.axes, pad.axes, sizeof(scripted.state.axes));
}

} // namespace platform_testing
