/*
 * Writes a small textured model file, loads it through ModelCache and asks OpenGL which textures
 * are still alive after unloadAll. The texture starts as a generated image, goes out as a PNG and
 * comes back wrapped in a binary glTF, so the cached model owns a texture of its own to compare
 * with the default one. The window has to exist first, because the GL calls need its context.
 */
#include <GL/gl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "scene/ModelCache.h"
#include "support/TestSupport.h"

using namespace vorel_game;
namespace fs = std::filesystem;

namespace {

// Lowest byte first on any host, the order binary glTF uses: 0x46546C67 goes out as 67 6C 54 46.
void appendWord(std::string& out, std::uint32_t word)
{
    for (int i = 0; i < 4; i++) {
        out.push_back(static_cast<char>((word >> (8 * i)) & 0xFF));
    }
}

// A binary glTF of one triangle whose material carries the given PNG as base-colour texture.
void writeTexturedGlb(const fs::path& path, const std::string& png)
{
    std::string bin;
    // Nine 4-byte floats put the PNG at byte 36, the offset the JSON's second buffer view states.
    const float corners[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    bin.append(reinterpret_cast<const char*>(corners), sizeof corners);
    bin += png;
    // Chunk lengths must be multiples of 4. The buffer's byteLength includes this padding, while
    // the image's view keeps the PNG's own size.
    while (bin.size() % 4 != 0) {
        bin.push_back('\0');
    }
    std::string json =
        R"({"asset":{"version":"2.0"},"buffers":[{"byteLength":)" + std::to_string(bin.size()) +
        R"(}],"bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":)" +
        std::to_string(png.size()) +
        R"(}],"accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3","min":[0,0,0],"max":[1,1,0]}],)"
        R"("images":[{"bufferView":1,"mimeType":"image/png"}],"textures":[{"source":0}],)"
        R"("materials":[{"pbrMetallicRoughness":{"baseColorTexture":{"index":0}}}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"material":0}]}]})";
    // Padded with spaces, since zero bytes would not be valid JSON.
    while (json.size() % 4 != 0) {
        json.push_back(' ');
    }
    std::string glb;
    appendWord(glb, 0x46546C67); // "glTF"
    appendWord(glb, 2);
    // The whole file: a 12-byte header, then each chunk with 8 bytes of length and type before its
    // data.
    appendWord(glb, static_cast<std::uint32_t>(12 + 8 + json.size() + 8 + bin.size()));
    appendWord(glb, static_cast<std::uint32_t>(json.size()));
    appendWord(glb, 0x4E4F534A); // "JSON"
    glb += json;
    appendWord(glb, static_cast<std::uint32_t>(bin.size()));
    appendWord(glb, 0x004E4942); // "BIN"
    glb += bin;
    std::ofstream(path, std::ios::binary) << glb;
}

TEST(ModelCacheTest, UnloadAllReleasesTheTexturesModelFilesBroughtButNotTheDefaultOne)
{
    orvane_test::ensureWindow();
    const fs::path folder = fs::temp_directory_path() / ("orvane_model_cache_" + std::to_string(getpid()));
    fs::create_directories(folder);
    Image pixels = GenImageColor(4, 4, RED);
    ExportImage(pixels, (folder / "red.png").string().c_str());
    UnloadImage(pixels);
    std::ifstream pngFile(folder / "red.png", std::ios::binary);
    const std::string png((std::istreambuf_iterator<char>(pngFile)), std::istreambuf_iterator<char>());
    writeTexturedGlb(folder / "textured.glb", png);

    const std::string path = (folder / "textured.glb").string();
    const Model model = ModelCache::get(path);
    ASSERT_GE(model.materialCount, 1);
    const unsigned int texture = model.materials[0].maps[MAP_DIFFUSE].texture.id;
    const unsigned int defaultTexture = ModelCache::unitCube().materials[0].maps[MAP_DIFFUSE].texture.id;
    ASSERT_NE(texture, defaultTexture);
    // Without this, the GL_FALSE after the unload could also mean the texture never existed.
    ASSERT_EQ(glIsTexture(texture), GL_TRUE);
    // An equal mesh pointer shows the second get reused the loaded model.
    EXPECT_EQ(ModelCache::get(path).meshes, model.meshes);

    ModelCache::unloadAll();
    EXPECT_EQ(ModelCache::size(), 0u);
    EXPECT_EQ(glIsTexture(texture), GL_FALSE);
    EXPECT_EQ(glIsTexture(defaultTexture), GL_TRUE);
    fs::remove_all(folder);
}

} // namespace
