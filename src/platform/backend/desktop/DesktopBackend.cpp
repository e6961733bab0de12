// The desktop back end: a GL 3.3 core context in a GLFW window, frames paced
// by sleeping to a deadline, textures read back with glGetTexImage.
#include "backend/Audio.h"
#include "backend/Frame.h"
#include "backend/GLResources.h"
#include "backend/Input.h"
#include "backend/Window.h"
#include "modules/WindowState.h"
#include "renderer/Renderer.h"

#include <AL/alc.h>
#include <AL/alext.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <link.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace orvane_platform {
namespace {

// Where the window was before it went fullscreen, to come back to.
struct WindowedPlace {
    int x, y, width, height;
};

WindowedPlace windowed = {};

// Without a sound card ALSA and OpenAL Soft print nine lines of their own before the game's one
// warning. They keep quiet unless the player asked OpenAL Soft for its log (ALSOFT_LOGLEVEL), who
// then hears from both. ALSA is the library OpenAL Soft loads itself; its error handler is set in
// the same copy, which stays loaded (RTLD_NODELETE) so the handler never goes away.
using AlsaErrorHandler = void (*)(const char *file, int line, const char *function, int error,
                                  const char *format, ...);

void ignoreAlsaError(const char *, int, const char *, int, const char *, ...)
{
}

void quietAudioLibraries()
{
    if (getenv("ALSOFT_LOGLEVEL") != nullptr) return;
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    void *alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NODELETE);
    if (alsa == nullptr) return;
    auto setHandler = (int (*)(AlsaErrorHandler))dlsym(alsa, "snd_lib_error_set_handler");
    if (setHandler != nullptr) setHandler(ignoreAlsaError);
    dlclose(alsa);
}

void centreOnPrimaryMonitor(GLFWwindow *window, int width, int height)
{
    const GLFWvidmode *mode = glfwGetVideoMode(glfwGetPrimaryMonitor());
    if (mode == nullptr) return;
    int x = (mode->width - width) / 2;
    int y = (mode->height - height) / 2;
    glfwSetWindowPos(window, x < 0 ? 0 : x, y < 0 ? 0 : y);
}

int pinModule(struct dl_phdr_info *info, size_t, void *)
{
    if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
        // The handle is never closed: that is the point.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

// Keeps the GL driver libraries, which GLFW and libglvnd load on demand,
// resident until exit. glfwTerminate would otherwise unload them, and their
// teardown leaves blocks LeakSanitizer reports from an unknown module.
void pinLoadedLibraries()
{
    dl_iterate_phdr(pinModule, nullptr);
}

void sleepUntil(double deadline)
{
    // An absolute deadline on the monotonic clock: the pacer's step times are absolute, so a
    // wake-up that comes late shortens the next wait rather than adding up, and nothing spins.
    const double seconds = deadline - glfwGetTime();
    if (seconds <= 0.0) return;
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
    const char *description = nullptr;
    glfwGetError(&description);
    const char *display = getenv("DISPLAY");
    const char *wayland = getenv("WAYLAND_DISPLAY");
    if ((display == nullptr || display[0] == '\0') && (wayland == nullptr || wayland[0] == '\0')) {
        TraceLog(LOG_WARNING, "WINDOW: A graphical display is needed: DISPLAY is not set");
    } else {
        TraceLog(LOG_WARNING, "WINDOW: Could not open a window with OpenGL 3.3 core: %s",
                 description != nullptr ? description : "unknown error");
    }
    pinLoadedLibraries();
}

void onWindowCreated(GLFWwindow *glfwWindow, int width, int height)
{
    glfwSetWindowSizeCallback(glfwWindow, [](GLFWwindow *, int w, int h) { windowResized(w, h); });
    glfwSetScrollCallback(glfwWindow, [](GLFWwindow *, double, double y) { wheelScrolled(y); });
    // GLFW's key codes are places on the keyboard, whatever the layout writes there.
    glfwSetKeyCallback(glfwWindow, [](GLFWwindow *, int key, int, int action, int) {
        keyChanged(key, action != GLFW_RELEASE, action == GLFW_REPEAT);
    });
    if (!(window().flags & FLAG_FULLSCREEN_MODE)) centreOnPrimaryMonitor(glfwWindow, width, height);
    // A game started fullscreen comes back to the size it asked for.
    windowed = WindowedPlace{ 0, 0, width, height };
    pinLoadedLibraries();
}

void restoreResizable(GLFWwindow *glfwWindow)
{
    glfwSetWindowAttrib(glfwWindow, GLFW_RESIZABLE, (window().flags & FLAG_WINDOW_RESIZABLE) ? GLFW_TRUE : GLFW_FALSE);
}

void setWindowIcon(GLFWwindow *glfwWindow, const Image &image)
{
    GLFWimage icon = { image.width, image.height, static_cast<unsigned char *>(image.data) };
    glfwSetWindowIcon(glfwWindow, 1, &icon);
}

void setSystemCursor(GLFWwindow *glfwWindow, SystemCursor cursor)
{
    int mode = GLFW_CURSOR_NORMAL;
    switch (cursor) {
    case SystemCursor::shown: mode = GLFW_CURSOR_NORMAL; break;
    case SystemCursor::hidden: mode = GLFW_CURSOR_HIDDEN; break;
    case SystemCursor::locked: mode = GLFW_CURSOR_DISABLED; break;
    }
    glfwSetInputMode(glfwWindow, GLFW_CURSOR, mode);
}

void adoptWindowSize(int *, int *)
{
    // The window has the size asked for; only the browser's canvas is sized by its page.
}

void onRendererFailed(const char *glVersion)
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
    if (++framesSinceCheck < 60) return;
    framesSinceCheck = 0;
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    const long pagesFaulted = usage.ru_minflt - faultsAtCheck;
    faultsAtCheck = usage.ru_minflt;
    constexpr size_t worthReturning = 8u << 20;
    if ((size_t)pagesFaulted * (size_t)sysconf(_SC_PAGESIZE) > worthReturning && mallinfo2().fordblks > worthReturning) {
        malloc_trim(0);
        // The heap walk itself may fault pages in: they are not the next burst.
        getrusage(RUSAGE_SELF, &usage);
        faultsAtCheck = usage.ru_minflt;
    }
}

void onFileWritten(const char *, const char *)
{
    // The file stays in the working directory; only the browser must hand it to the player.
}

void onScreenRecording(bool)
{
}

int stepsAfterPresenting(orvane_common::FramePacing &pacer, double *now)
{
    int steps = 0;
    while ((steps = pacer.stepsAt(*now)) == 0) {
        sleepUntil(pacer.nextStepTime());
        *now = glfwGetTime();
    }
    return steps;
}

size_t largestShortIndexedMesh() { return 65536; }

void waitWhileMinimized()
{
    // raylib waits out minimisation here so a hidden game burns no CPU.
    WindowState &w = window();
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

void toggleFullscreen(GLFWwindow *glfwWindow)
{
    if (glfwGetWindowMonitor(glfwWindow) != nullptr) {
        glfwSetWindowMonitor(glfwWindow, nullptr, windowed.x, windowed.y, windowed.width, windowed.height, GLFW_DONT_CARE);
        return;
    }
    GLFWmonitor *monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode *mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    if (mode == nullptr) return;
    glfwGetWindowPos(glfwWindow, &windowed.x, &windowed.y);
    glfwGetWindowSize(glfwWindow, &windowed.width, &windowed.height);
    glfwSetWindowMonitor(glfwWindow, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
}

const char *shaderHeader() { return "#version 330 core\n"; }

GLenum uploadTextureLevel0(const void *data, int width, int height, int format, GLint internalFormat,
                           GLenum glFormat, GLenum type)
{
    // Errors left by earlier calls must not be taken for this upload's.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; i++) {
    }
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, glFormat, type, data);
    const GLenum error = glGetError();
    // Core profile has no luminance formats: swizzle to sample (g, g, g, a).
    if (format == UNCOMPRESSED_GRAYSCALE) {
        const GLint swizzle[4] = { GL_RED, GL_RED, GL_RED, GL_ONE };
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else if (format == UNCOMPRESSED_GRAY_ALPHA) {
        const GLint swizzle[4] = { GL_RED, GL_RED, GL_RED, GL_GREEN };
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    return error;
}

void readTextureLevel0(unsigned int id, int, int, int, GLenum glFormat, GLenum type, void *data)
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

void onAudioDeviceOpened(ALCdevice *)
{
    // The system mixes on; only the browser silences a hidden page.
}

void onAudioDeviceClosed()
{
    // Nothing was attached to the device (see onAudioDeviceOpened).
}

bool audioDeviceConnected(ALCdevice *device)
{
    // OpenAL Soft says so through ALC_EXT_disconnect.
    if (!alcIsExtensionPresent(device, "ALC_EXT_disconnect")) return true;
    ALCint connected = ALC_TRUE;
    alcGetIntegerv(device, ALC_CONNECTED, 1, &connected);
    return connected != ALC_FALSE;
}

void onMasterVolume(float)
{
    // No page around the window shows the volume; the browser's mute button does.
}

} // namespace orvane_platform
