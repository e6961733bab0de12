// Meshes on the GL (Models.cpp), for the renderer and the core module's test hooks.
#ifndef ORVANE_MODELS_H
#define ORVANE_MODELS_H

#include "PlatformOnly.h"
#include "raylib.h"

#include <cstddef>

namespace orvane_platform {

void uploadMesh(Mesh* mesh);
// Issues the draw of an uploaded mesh whose vertex array is bound.
void drawUploadedMesh(const Mesh& mesh);
// The mesh's vertices carry colours of their own (whose alpha nothing checks).
bool hasVertexColours(const Mesh& mesh);
// Bytes of mesh buffers the GL driver holds now.
size_t uploadedMeshBytes();

} // namespace orvane_platform

#endif
