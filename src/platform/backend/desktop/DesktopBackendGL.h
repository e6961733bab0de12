// The desktop back end's GL: the 3.3 core profile, its functions declared by the system's header.
// Included through backend/GLResources.h only.
#ifndef ORVANE_DESKTOP_BACKEND_GL_H
#define ORVANE_DESKTOP_BACKEND_GL_H

#define GL_GLEXT_PROTOTYPES
#include <GL/glcorearb.h>

namespace orvane_platform {

// Whether the bound framebuffer can be drawn into.
inline bool boundFramebufferComplete()
{
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// The window opens only once its shaders are linked: a failed link leaves IsWindowReady false,
// and the game decides what to do.
constexpr bool linkCheckedAtFirstDraw = false;

} // namespace orvane_platform

#endif
