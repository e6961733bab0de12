// Any bytes as a model file: parsed into CPU-side meshes and materials the way LoadModel does
// before it uploads them, so this runs without a window or GL context. The model's folder is
// real: it holds an image, a buffer, a subfolder and a FIFO that the file's URIs can name, and a
// file beside it that "../" would reach, so every path a URI can take is exercised.
#include "formats/GltfData.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

void writeFile(const std::string& path, const void* bytes, size_t size)
{
    FILE* file = fopen(path.c_str(), "wb");
    if (file == nullptr || fwrite(bytes, 1, size, file) != size || fclose(file) != 0)
        abort();
}

char root[] = "/tmp/fuzz_model_XXXXXX";

void removeRoot()
{
    std::filesystem::remove_all(root);
}

// Made once per process, removed at exit; fixed names, so the dictionary can carry them.
std::string modelFolder()
{
    if (mkdtemp(root) == nullptr)
        abort();
    atexit(removeRoot);
    const std::string folder = std::string(root) + "/model";
    if (mkdir(folder.c_str(), 0700) != 0 || mkdir((folder + "/sub").c_str(), 0700) != 0 ||
        mkfifo((folder + "/fifo").c_str(), 0600) != 0) {
        abort();
    }
    Image image = GenImageColor(2, 2, RED);
    ExportImage(image, (folder + "/a.png").c_str());
    ExportImage(image, (folder + "/sub/c.png").c_str());
    ExportImage(image, (std::string(root) + "/outside.png").c_str());
    UnloadImage(image);
    // Three float3 positions, one triangle.
    const float triangle[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    writeFile(folder + "/b.bin", triangle, sizeof(triangle));
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetTraceLogLevel(LOG_NONE);
    static const std::string folder = modelFolder();
    // LoadModel picks binary or JSON by the extension; the bytes' own magic stands in for it here.
    const bool binary = size >= 4 && memcmp(data, "glTF", 4) == 0;
    orvane_platform::GltfData model;
    std::string error;
    const std::string fileName = folder + "/fuzz.glb";
    if (orvane_platform::parseGltf(data, size, binary, folder, fileName.c_str(), &model, &error)) {
        orvane_platform::unloadGltfData(&model);
    }
    return 0;
}
