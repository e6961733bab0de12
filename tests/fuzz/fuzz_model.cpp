// Any bytes as a model file: parsed into CPU-side meshes and materials the way LoadModel does
// before it uploads them, so this runs without a window or GL context.
#include "PlatformInternal.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    SetTraceLogLevel(LOG_NONE);
    // LoadModel picks binary or JSON by the extension; the bytes' own magic stands in for it here.
    const bool binary = size >= 4 && memcmp(data, "glTF", 4) == 0;
    orvane_platform::GltfData model;
    std::string error;
    // A folder that does not exist: external buffers and images named by the file find nothing.
    if (orvane_platform::parseGltf(data, size, binary, "/nonexistent", "fuzz.glb", &model, &error)) {
        orvane_platform::unloadGltfData(&model);
    }
    return 0;
}
