// The back ends' seam, the window: what each back end (backend/desktop or backend/web, one chosen
// by the build) does for the window module, and what it calls back. Every difference between the
// desktop's GLFW window and the browser's canvas lives behind these.
#ifndef ORVANE_BACKEND_WINDOW_H
#define ORVANE_BACKEND_WINDOW_H

#include "PlatformOnly.h"
#include "raylib.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

namespace orvane_platform {

// Window hints for the context this back end draws with (and the window
// flags only it knows).
void setContextHints();
// InitWindow could not open a window: says why, once, and gives up.
void onWindowFailed();
// After the window and its current context exist: connects the back end's
// resize and wheel events to windowResized and wheelScrolled.
void onWindowCreated(GLFWwindow* window, int width, int height);
// The window's icon from RGBA8 pixels (the browser page has its own).
void setWindowIcon(GLFWwindow* window, const Image& image);
// The system's mouse cursor over the window: shown, hidden, or hidden and
// locked to the window (DisableCursor).
enum class SystemCursor { shown, hidden, locked };
void setSystemCursor(GLFWwindow* window, SystemCursor cursor);
// Before the window opens, and before InitWindow returns: the size the window really has (the
// browser: the canvas's, which the page sets).
void adoptWindowSize(int* width, int* height);
// Blocks while the window is minimised (the browser never minimises).
void waitWhileMinimized();
// Fullscreen on or off: the desktop's window on its monitor, the browser's page.
void toggleFullscreen(GLFWwindow* window);
// The window is gone: the page learns the game has ended.
void onWindowClosed();
// A file was written for the player (a screenshot, a GIF clip): it stays in the working directory
// on the desktop; the page offers it as a download.
void onFileWritten(const char* fileName, const char* mimeType);
// A clip started or stopped recording: the page shows that it records.
void onScreenRecording(bool recording);

// What the back end calls when its own resize events report: the window now has this size in
// pixels (Core.cpp).
void windowResized(int width, int height);

} // namespace orvane_platform

#endif
