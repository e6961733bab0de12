// What a glTF file holds, read on the CPU only (GltfLoader.cpp); the models module uploads it.
#ifndef ORVANE_FORMATS_GLTF_DATA_H
#define ORVANE_FORMATS_GLTF_DATA_H

#include "PlatformOnly.h"
#include "raylib.h"

#include <cstddef>
#include <string>
#include <vector>

namespace orvane_platform {

// Meshes not yet uploaded, the material index of each, and each material's colour and tinted image.
struct GltfMaterial {
    Color color;
    bool textured; // names a base colour texture; image has no data if it failed
    Image image;
};
struct GltfData {
    std::vector<Mesh> meshes;
    std::vector<int> meshMaterial; // materials.size() for the default material
    std::vector<GltfMaterial> materials;
};
// Parses a .glb (binary) or .gltf file's bytes; files it names are read only
// from baseDir and its subfolders. False (and *error says why) when the file
// is damaged or has no mesh; *data then holds nothing.
bool parseGltf(const unsigned char* bytes, size_t size, bool binary, const std::string& baseDir, const char* fileName,
               GltfData* data, std::string* error);
// Frees what parseGltf left in *data.
void unloadGltfData(GltfData* data);
// Frees a mesh's arrays on the CPU (UnloadMesh also deletes its GL buffers).
void freeMeshArrays(const Mesh& mesh);
// The folder a file name lies in: "." when it names none.
std::string directoryOf(const char* fileName);

} // namespace orvane_platform

#endif
