// The browser back end's GL: WebGL 2, which Emscripten declares as OpenGL ES 3.0.
// Included through backend/GLResources.h only.
#ifndef ORVANE_WEB_BACKEND_GL_H
#define ORVANE_WEB_BACKEND_GL_H

#include <GLES3/gl3.h>

namespace orvane_platform {

// A render texture is an RGBA8 texture and a 24-bit depth buffer of one size, both formats WebGL 2
// always renders to, so its framebuffer is complete but on a lost context (which the page
// handles). Asking would make the page wait until the GPU process has caught up with everything
// sent before: at the start, for the shaders' compiling (up to tens of milliseconds).
inline bool boundFramebufferComplete()
{
    return true;
}

// The page's window opens without waiting for the GPU process to compile and link the shaders,
// which it does meanwhile (tens of milliseconds, up to a tenth of a second on a busy machine); the
// first draw asks how that went, and a failed link ends the program there (onRendererFailed).
constexpr bool linkCheckedAtFirstDraw = true;

} // namespace orvane_platform

#endif
