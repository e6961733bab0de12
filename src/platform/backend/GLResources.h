// The back ends' seam, GL resources: the GL each back end draws with (its header, chosen by the
// build: backend/desktop/DesktopBackendGL.h or backend/web/WebBackendGL.h) and where the two GLs
// differ for shaders, textures and meshes.
#ifndef ORVANE_BACKEND_GL_RESOURCES_H
#define ORVANE_BACKEND_GL_RESOURCES_H

#include "PlatformOnly.h"

// The back end's GL header, chosen by the build together with the back end's folder.
#include ORVANE_BACKEND_GL_HEADER

#include <cstddef>

namespace orvane_platform {

// The most vertices a mesh drawn with 16-bit indices may have: all 65536 on the desktop; WebGL 2
// always restarts primitives at index 65535, so one fewer there.
size_t largestShortIndexedMesh();
// The first lines of every shader: the GLSL version (and default precision)
// of this back end's context; the shader bodies are the same for both.
const char* shaderHeader();
// The renderer could not start on the context (too old, or its shaders would not build): an error
// in the back end's words. The window then goes, and the game ends itself (the browser's program
// ends at once).
void onRendererFailed(const char* glVersion);
// Uploads level 0 of the bound texture in a raylib format whose GL triple is given: the GL's error
// for it, GL_NO_ERROR when it took the pixels.
GLenum uploadTextureLevel0(const void* data, int width, int height, int format, GLint internalFormat, GLenum glFormat,
                           GLenum type);
// Reads level 0 of a texture in its own format into data.
void readTextureLevel0(unsigned int id, int width, int height, int format, GLenum glFormat, GLenum type, void* data);

} // namespace orvane_platform

#endif
