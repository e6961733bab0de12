// The browser back end's GL: WebGL 2, which Emscripten declares as OpenGL ES 3.0.
// Included through PlatformInternal.h only.
#ifndef ORVANE_WEB_BACKEND_GL_H
#define ORVANE_WEB_BACKEND_GL_H

#include <GLES3/gl3.h>

#endif
