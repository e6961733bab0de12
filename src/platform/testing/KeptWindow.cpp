// Tests and the bench open one window per process and reuse it: CloseWindow keeps it, and the
// next InitWindow brings it back to what a fresh one gives. Only the test programs and the bench
// link this library; the game opens and closes its window for real.
#include "backend/Window.h"
#include "modules/WindowState.h"
#include "platform_testing.h"
#include "renderer/Renderer.h"

namespace orvane_platform {
namespace {

void reuseWindow(int width, int height, const char* title)
{
    GLFWwindow* kept = window().window;
    glfwSetWindowShouldClose(kept, GLFW_FALSE);
    glfwSetWindowTitle(kept, title);
    glfwSetWindowAttrib(kept, GLFW_RESIZABLE, (window().flags & FLAG_WINDOW_RESIZABLE) ? GLFW_TRUE : GLFW_FALSE);
    glfwSetWindowSizeLimits(kept, GLFW_DONT_CARE, GLFW_DONT_CARE, GLFW_DONT_CARE, GLFW_DONT_CARE);
    glfwSetWindowSize(kept, width, height);
    setSystemCursor(kept, SystemCursor::shown);
    resetRenderState();
}

} // namespace
} // namespace orvane_platform

namespace platform_testing {

void setKeepWindowOnClose(bool keep)
{
    orvane_platform::WindowState& w = orvane_platform::window();
    w.reuseKeptWindow = keep ? orvane_platform::reuseWindow : nullptr;
    // Turning the hook off after a kept close really closes the window.
    if (!keep && !w.ready && w.window != nullptr)
        CloseWindow();
}

} // namespace platform_testing
