/*
 * Loads glTF models from a temporary folder and checks what LoadModel returns: mesh and material
 * counts, vertex data, texture texels, and the number and wording of warnings. Input comes either
 * from a small .gltf built here with three primitives in one mesh, or from meshes/sea.glb with its
 * JSON edited. The Models fixture owns the folder and the list of files to delete, and the two
 * parameterized fixtures derive from it to run one case struct per test. Warnings are measured as
 * the growth of a running counter, and their text is read from captured stdout, so both the
 * counter reading and the start of the capture have to come before LoadModel.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform_testing.h"
#include "raymath.h"
#include "support/HostileFiles.h"
#include "support/TestSupport.h"

namespace {

// Gives each test a fresh folder, so files of the same name from different tests cannot collide. A
// test that puts a file there must either list it in files or remove it itself.
class Models : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane_test::ensureWindow();
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a string literal.
        char pattern[] = "/tmp/orvane_model_XXXXXX";
        dir = mkdtemp(pattern);
    }

    void TearDown() override
    {
        // Files go first because rmdir removes only an empty folder. Results are ignored, so a
        // path listed twice merely fails its second unlink.
        for (const std::string& f : files)
            unlink(f.c_str());
        rmdir(dir.c_str());
    }

    // Stores content byte for byte under dir, records the path for TearDown and returns it. Binary
    // mode and the explicit size matter for .glb content, which may hold zero bytes.
    std::string write(const std::string& name, const std::string& content)
    {
        const std::string path = dir + "/" + name;
        FILE* file = fopen(path.c_str(), "wb");
        fwrite(content.data(), 1, content.size(), file);
        fclose(file);
        files.push_back(path);
        return path;
    }

    std::string dir;
    std::vector<std::string> files;
};

// Encodes three bytes at a time as four characters, highest bits first, and pads a short last
// group with '='. The single byte 0x4D gives v = 0x4D0000, whose top two six-bit groups are 19 and
// 16, so the result is "TQ==". Empty input gives an empty string.
std::string base64(const std::vector<unsigned char>& bytes)
{
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // The first byte takes bits 16 to 23 of a 24-bit group. Bytes missing at the end leave
        // zero bits, which still count in the last character before the padding.
        unsigned int v = bytes[i] << 16;
        if (i + 1 < bytes.size())
            v |= bytes[i + 1] << 8;
        if (i + 2 < bytes.size())
            v |= bytes[i + 2];
        out += table[(v >> 18) & 63];
        out += table[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? table[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? table[v & 63] : '=';
    }
    return out;
}

// Appends the values as they lie in memory, so in the host's byte order. That matches glTF, which
// is little-endian, only on a little-endian host. Callers name T explicitly, because plain
// literals such as 0 and 1 would otherwise be deduced as int and take the wrong width.
template <typename T>
void append(std::vector<unsigned char>* buffer, std::initializer_list<T> values)
{
    for (T v : values) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&v);
        buffer->insert(buffer->end(), p, p + sizeof(T));
    }
}

// One mesh with three primitives (u16-indexed with material 0, unindexed
// without material, u32-indexed), a second mesh no node uses, and a node
// with a translation that must be ignored.
std::vector<unsigned char> threePrimitiveBuffer()
{
    std::vector<unsigned char> buffer;
    append<float>(&buffer, {0, 0, 0, 1, 0, 0, 0, 1, 0}); // 0: positions, 36 bytes
    // Three indices fill bytes 36 to 41. The fourth value only moves the end to 44, a multiple of
    // four, as the 32-bit indices that follow need.
    append<unsigned short>(&buffer, {0, 1, 2, 0});       // 36: u16 indices (+pad)
    append<unsigned int>(&buffer, {0, 1, 2});            // 44: u32 indices
    // Starts at 44 + 12 = 56 and ends at 80. The bufferViews in threePrimitiveGltf repeat these
    // offsets and lengths by hand, so a change here needs the same change there.
    append<float>(&buffer, {0, 0, 1, 0, 0, 1});          // 56: texcoords
    return buffer;
}

// The buffer is embedded unless a URI for it is given.
std::string threePrimitiveGltf(const std::string& imageUri, const std::string& bufferUri = "")
{
    // Built even when a URI is given, because the JSON states the buffer's byteLength in either
    // case.
    const std::vector<unsigned char> buffer = threePrimitiveBuffer();
    const std::string uri = bufferUri.empty() ? "data:application/octet-stream;base64," + base64(buffer) : bufferUri;
    // View 1 is 6 bytes long and so leaves out the padding index. The only node refers to mesh 0,
    // which makes mesh 1 the proof that meshes outside the scene are loaded too.
    return R"({
  "asset": {"version": "2.0"},
  "buffers": [{"byteLength": )" +
           std::to_string(buffer.size()) + R"(, "uri": ")" + uri + R"("}],
  "bufferViews": [
    {"buffer": 0, "byteOffset": 0, "byteLength": 36},
    {"buffer": 0, "byteOffset": 36, "byteLength": 6},
    {"buffer": 0, "byteOffset": 44, "byteLength": 12},
    {"buffer": 0, "byteOffset": 56, "byteLength": 24}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0,0,0], "max": [1,1,0]},
    {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"},
    {"bufferView": 2, "componentType": 5125, "count": 3, "type": "SCALAR"},
    {"bufferView": 3, "componentType": 5126, "count": 3, "type": "VEC2"}],
  "images": [{"uri": ")" +
           imageUri + R"("}],
  "textures": [{"source": 0}],
  "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1.0, 0.5, 0.25, 1.0],
                                          "baseColorTexture": {"index": 0}}}],
  "meshes": [
    {"primitives": [
      {"attributes": {"POSITION": 0, "TEXCOORD_0": 3}, "indices": 1, "material": 0},
      {"attributes": {"POSITION": 0}},
      {"attributes": {"POSITION": 0}, "indices": 2}]},
    {"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
  "nodes": [{"mesh": 0, "translation": [100, 0, 0]}],
  "scenes": [{"nodes": [0]}],
  "scene": 0
})";
}

} // namespace

TEST_F(Models, GltfPrimitivesMaterialsAndTexture)
{
    // One pixel differs from the other three, so the texel checks below also notice a texture
    // whose pixels end up in the wrong place.
    Image image = GenImageColor(2, 2, Color{200, 200, 200, 255});
    ImageDrawPixel(&image, 1, 1, Color{100, 40, 255, 255});
    const std::string png = dir + "/base.png";
    ExportImage(image, png.c_str());
    // ExportImage wrote this file rather than write(), so it has to be listed by hand or rmdir
    // would find the folder not empty.
    files.push_back(png);
    UnloadImage(image);

    const std::string path = write("three.gltf", threePrimitiveGltf("base.png"));
    const int before = platform_testing::warningCount();
    Model model = LoadModel(path.c_str());
    EXPECT_EQ(platform_testing::warningCount() - before, 1) << "only the u32 indices are reported";

    // Every primitive of every mesh, in file order; node transforms ignored.
    ASSERT_EQ(model.meshCount, 4);
    // The file's single material plus the default one added for primitives that name none.
    ASSERT_EQ(model.materialCount, 2);
    EXPECT_EQ(model.meshMaterial[0], 0);
    EXPECT_EQ(model.meshMaterial[1], 1); // no material: the appended default one
    // Mesh 3 is the primitive of the second glTF mesh, the one no node uses.
    EXPECT_EQ(model.meshMaterial[3], 0);
    // The node moves x by 100. m12 is the x translation, so it would hold 100 if the node's
    // transform had been kept on the model.
    EXPECT_FLOAT_EQ(model.transform.m12, 0.0f);
    // The x of the second vertex: 1 as stored, where a translation baked into the vertices would
    // give 101.
    EXPECT_FLOAT_EQ(model.meshes[0].vertices[3], 1.0f);
    EXPECT_NE(model.meshes[0].indices, nullptr);
    EXPECT_NE(model.meshes[0].texcoords, nullptr);
    EXPECT_EQ(model.meshes[1].indices, nullptr);
    EXPECT_EQ(model.meshes[1].triangleCount, 1);
    EXPECT_EQ(model.meshes[2].indices, nullptr) << "u32 indices are dropped";
    // Without its indices the primitive is drawn from its three positions in order, which is still
    // one triangle.
    EXPECT_EQ(model.meshes[2].triangleCount, 1);

    const MaterialMap& diffuse = model.materials[0].maps[MAP_DIFFUSE];
    // Factors become bytes by truncation, not rounding: 0.5 x 255 = 127.5 gives 127, and 0.25 x
    // 255 = 63.75 gives 63.
    EXPECT_TRUE(orvane_test::sameColor(diffuse.color, Color{255, 127, 63, 255}));
    EXPECT_TRUE(orvane_test::sameColor(model.materials[1].maps[MAP_DIFFUSE].color, WHITE));
    // The factor is also baked into the texture.
    ASSERT_NE(diffuse.texture.id, 0u);
    Image texels = GetTextureData(diffuse.texture);
    // Computes the expected texel as a product of fractions, truncated back to a byte. Green 200
    // with factor 127 is about 99.6 and becomes 99. Rounding here would put the expectation one
    // off in such cases.
    auto tinted = [](Color c, Color f) {
        auto channel = [](unsigned char v, unsigned char k) {
            return (unsigned char)(((float)v / 255.0f * ((float)k / 255.0f)) * 255.0f);
        };
        return Color{channel(c.r, f.r), channel(c.g, f.g), channel(c.b, f.b), channel(c.a, f.a)};
    };
    EXPECT_TRUE(
        orvane_test::sameColor(orvane_test::pixelAt(texels, 0, 0), tinted(Color{200, 200, 200, 255}, diffuse.color)));
    EXPECT_TRUE(
        orvane_test::sameColor(orvane_test::pixelAt(texels, 1, 1), tinted(Color{100, 40, 255, 255}, diffuse.color)));
    // A bound that does not depend on tinted: green 40 halved is about 19.9, while an untinted
    // texel would still read 40.
    EXPECT_LT(orvane_test::pixelAt(texels, 1, 1).g, 21);
    UnloadImage(texels);

    // diffuse is a reference into the model's materials, so the texture is released before
    // UnloadModel.
    UnloadTexture(diffuse.texture);
    UnloadModel(model);
}

// Anything without a mesh becomes a white 1x1x1 cube, with one warning.
TEST_F(Models, FailuresBecomeAUnitCube)
{
    const std::string broken = write("broken.glb", "glTF but not really");
    const std::string empty = write("empty.gltf", R"({"asset": {"version": "2.0"}})");
    // Four ways to have no mesh: a file that does not exist, one whose content is not a valid
    // .glb, valid JSON that lists no meshes, and an .obj path that was not created.
    for (const std::string& path : {std::string("meshes/none.glb"), broken, empty, dir + "/model.obj"}) {
        const int before = platform_testing::warningCount();
        Model model = LoadModel(path.c_str());
        EXPECT_EQ(platform_testing::warningCount() - before, 1) << path;
        ASSERT_EQ(model.meshCount, 1) << path;
        // Six faces with four vertices of their own. The tests below use 24 as the mark of the
        // default cube, against 4 for the sea.
        EXPECT_EQ(model.meshes[0].vertexCount, 24);
        EXPECT_FLOAT_EQ(model.meshes[0].vertices[0], -0.5f);
        EXPECT_TRUE(orvane_test::sameColor(model.materials[0].maps[MAP_DIFFUSE].color, WHITE));
        UnloadModel(model);
    }
}

namespace {

// Our own sea tile with one field of its JSON chunk changed.
std::string editedSeaGlb(const std::function<void(nlohmann::json&)>& edit)
{
    // The path is relative, so the tests have to run from the folder that contains meshes/.
    return orvane_test::editedGlb(orvane_test::readFile("meshes/sea.glb"), edit);
}

// One damaged field and its expected outcome. The name also becomes the test's name and the file's
// name, so it may hold only letters, digits and underscores and must be unique in the suite.
struct DamagedSea {
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    bool cube;           // the whole model is refused; otherwise the sea loads untextured
    const char* warning; // what the one warning says
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const DamagedSea& damaged, std::ostream* out)
{
    *out << damaged.name;
}

// WithParamInterface adds GetParam alone. TestWithParam would bring in a second ::testing::Test
// base next to the one from Models.
class DamagedSeaModel : public Models, public ::testing::WithParamInterface<DamagedSea> {};

// One changed field of sea.glb each: sizes that wrap around 2^64 or point past the buffer. Each
// costs one warning naming the file; the game gets the default cube or an untextured sea.
TEST_P(DamagedSeaModel, OneWarningAndNoReadPastTheBuffer)
{
    const DamagedSea& damaged = GetParam();
    const std::string path = write(std::string(damaged.name) + ".glb", editedSeaGlb(damaged.edit));
    const int before = platform_testing::warningCount();
    ::testing::internal::CaptureStdout();
    Model model = LoadModel(path.c_str());
    // The capture ends before the first check, so a failing ASSERT cannot leave stdout redirected.
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(platform_testing::warningCount() - before, 1) << output;
    EXPECT_NE(output.find(path), std::string::npos) << output;
    EXPECT_NE(output.find(damaged.warning), std::string::npos) << output;
    ASSERT_EQ(model.meshCount, 1);
    if (damaged.cube) {
        EXPECT_EQ(model.meshes[0].vertexCount, 24);
        EXPECT_EQ(model.materialCount, 1);
    } else {
        EXPECT_EQ(model.meshes[0].vertexCount, 4);
        // Id 0 means no texture was made, so this branch has nothing to release besides the model.
        EXPECT_EQ(model.materials[0].maps[MAP_DIFFUSE].texture.id, 0u);
    }
    UnloadModel(model);
}

// Each count is picked so that the multiplication, done in 64 bits, wraps to a tiny result (8, 6
// and 0 bytes) that would seem to fit the buffer. A bounds check passes these tests only if it
// rules out overflow before comparing.
const uint64_t positionCountWrapping = 1537228672809129302u; // x 12 bytes = 2^64 + 8
const uint64_t indexCountWrapping = (1ull << 63) + 3;        // x 2 bytes = 2^64 + 6
const uint64_t strideCountWrapping = (1ull << 60) + 1;       // (count - 1) x 16 = 2^64

// The edits address sea.glb by index, with view 4 holding image 0, so a re-exported sea with
// another order needs new indices here. In AccessorOffsetWrapping the offset is 2^64 - 8, so
// adding eight bytes or more wraps round to a small number. The final lambda names each test after
// its case.
INSTANTIATE_TEST_SUITE_P(
    OneField, DamagedSeaModel,
    ::testing::Values(
        DamagedSea{"PositionCountNearTwoToThe64Over12",
                   [](nlohmann::json& g) { g["accessors"][0]["count"] = positionCountWrapping; }, true,
                   "outside its buffer"},
        DamagedSea{"IndexCountWrapping", [](nlohmann::json& g) { g["accessors"][3]["count"] = indexCountWrapping; },
                   true, "outside its buffer"},
        DamagedSea{"StrideTimesCountWrapping",
                   [](nlohmann::json& g) {
                       // The stride makes the wrap exact: (count - 1) x 16 is 2^64, which 64 bits
                       // hold as 0, so only the last element's own size would be left to compare.
                       g["bufferViews"][0]["byteStride"] = 16;
                       g["accessors"][0]["count"] = strideCountWrapping;
                   },
                   true, "outside its buffer"},
        DamagedSea{"AccessorOffsetWrapping",
                   [](nlohmann::json& g) { g["accessors"][1]["byteOffset"] = UINT64_MAX - 7; }, true,
                   "outside its buffer"},
        DamagedSea{"ViewPastTheBuffer", [](nlohmann::json& g) { g["bufferViews"][2]["byteOffset"] = 1590; }, true,
                   "outside its buffer"},
        // tinygltf itself would index the buffer with these before any check of ours.
        DamagedSea{"ImageViewPastTheBuffer", [](nlohmann::json& g) { g["bufferViews"][4]["byteLength"] = 1000000; },
                   true, "image 0's buffer view lies outside its buffer"},
        DamagedSea{"ImageViewOffsetWrapping",
                   [](nlohmann::json& g) { g["bufferViews"][4]["byteOffset"] = UINT64_MAX - 100; }, true,
                   "image 0's buffer view lies outside its buffer"},
        DamagedSea{"ImageViewStartingAtTheBufferEnd",
                   [](nlohmann::json& g) {
                       // Start and length add up to exactly the buffer's size, so a check of the
                       // end alone would accept this view. The start itself must lie inside the
                       // buffer.
                       g["bufferViews"][4]["byteOffset"] = g["buffers"][0]["byteLength"];
                       g["bufferViews"][4]["byteLength"] = 0;
                   },
                   true, "image 0's buffer view lies outside its buffer"},
        DamagedSea{"ImageViewMissing", [](nlohmann::json& g) { g["images"][0]["bufferView"] = 99; }, true,
                   "image 0's buffer view lies outside its buffer"},
        DamagedSea{"ImageNamingAFileOutsideItsFolder",
                   [](nlohmann::json& g) {
                       // With the view gone, the URI is the image's only source. Losing it costs
                       // the texture and not the mesh, hence false for cube.
                       g["images"][0].erase("bufferView");
                       g["images"][0]["uri"] = "../../images/bg_island1.png";
                   },
                   false, "'../../images/bg_island1.png' is outside the model's folder"}),
    [](const ::testing::TestParamInfo<DamagedSea>& info) { return std::string(info.param.name); });

// JSON nesting is bounded before tinygltf, which recurses once per level, reads it. The sea's
// asset.extras starts at the second level.
TEST_F(Models, JsonNestingIsBoundedAt64Levels)
{
    const std::string sea = orvane_test::readFile("meshes/sea.glb");
    // Root and asset take two levels, so 62 more reach exactly 64 and load, while 63 make 65 and
    // are refused. 20000 stands for depth far beyond the bound.
    for (const int levels : {62, 63, 20000}) {
        const std::string path = write("nested.glb", orvane_test::deeplyNestedGlb(sea, levels));
        const int before = platform_testing::warningCount();
        ::testing::internal::CaptureStdout();
        Model model = LoadModel(path.c_str());
        const std::string output = ::testing::internal::GetCapturedStdout();
        ASSERT_EQ(model.meshCount, 1);
        if (levels == 62) {
            EXPECT_EQ(platform_testing::warningCount(), before) << output;
            EXPECT_EQ(model.meshes[0].vertexCount, 4);
            // Only the sea that loaded whole brings a texture; the refused depths give the cube.
            UnloadTexture(model.materials[0].maps[MAP_DIFFUSE].texture);
        } else {
            EXPECT_EQ(platform_testing::warningCount() - before, 1) << levels;
            EXPECT_NE(output.find("nested deeper than 64 levels"), std::string::npos) << output;
            EXPECT_EQ(model.meshes[0].vertexCount, 24);
        }
        UnloadModel(model);
    }
}

// Files a .gltf names are read from its own folder only, through the same checks as every file.
struct NamedFile {
    const char* name;
    const char* bufferUri; // relative to the model's folder; "ABSOLUTE" for the buffer's absolute path
    const char* imageUri;
    const char* warning; // nullptr: the model loads whole
    bool cube;           // a buffer that cannot be read costs the model; an image only its texture
};

void PrintTo(const NamedFile& named, std::ostream* out)
{
    *out << named.name;
}

// Reuses the temporary folder, but its test removes its own files because they lie in subfolders
// that the files list does not cover.
class NamedFiles : public Models, public ::testing::WithParamInterface<NamedFile> {};

TEST_P(NamedFiles, OnlyRegularFilesInsideTheModelsFolder)
{
    namespace fs = std::filesystem;
    const NamedFile& named = GetParam();
    // dir holds the buffer and image beside the model's folder, where "../" would find them.
    const fs::path folder = fs::path(dir) / "model";
    fs::create_directories(folder / "sub");
    // Opening a FIFO for reading normally blocks until a writer appears, so a loader that opened
    // it without looking at its type first would hang here instead of failing.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    const std::vector<unsigned char> buffer = threePrimitiveBuffer();
    const std::string bufferBytes(buffer.begin(), buffer.end());
    Image image = GenImageColor(2, 2, RED);
    // Valid copies lie in all three places, so a path that leads out of the model's folder would
    // find a good file. A refusal is then due to the location and not to a missing file.
    for (const fs::path& place : {fs::path(dir), folder, folder / "sub"}) {
        std::ofstream(place / "tri.bin", std::ios::binary) << bufferBytes;
        ExportImage(image, (place / "base.png").c_str());
    }
    UnloadImage(image);
    // Past the size limit, and sparse, so it costs no disk.
    std::ofstream(folder / "huge.bin").close();
    // 300 x 2^20 = 314572800 bytes. resize_file extends the empty file without writing data.
    fs::resize_file(folder / "huge.bin", (size_t)300 << 20);
    // tinygltf would also look in the working folder.
    const std::string workingFolderOnly = "named_files_" + std::to_string(getpid()) + ".bin";
    // The process id in the name keeps test processes that share a working folder from deleting
    // each other's file.
    std::ofstream(workingFolderOnly, std::ios::binary) << bufferBytes;

    std::string bufferUri = named.bufferUri;
    // Both placeholders are filled in here because the case table is built before the temporary
    // folder and the process id's file name are known.
    if (bufferUri == "ABSOLUTE")
        bufferUri = (fs::path(dir) / "tri.bin").string();
    if (bufferUri == "WORKING")
        bufferUri = workingFolderOnly;
    const fs::path path = folder / "named.gltf";
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // LoadModel reads it.
    std::ofstream(path) << threePrimitiveGltf(named.imageUri, bufferUri);

    const int before = platform_testing::warningCount();
    ::testing::internal::CaptureStdout();
    Model model = LoadModel(path.c_str());
    const std::string output = ::testing::internal::GetCapturedStdout();
    // Cleaned up before the first ASSERT, which would return early and leave files behind.
    // TearDown also needs dir to be empty by then.
    fs::remove(workingFolderOnly);
    fs::remove_all(folder);
    fs::remove(fs::path(dir) / "tri.bin");
    fs::remove(fs::path(dir) / "base.png");

    ASSERT_GE(model.meshCount, 1);
    if (named.warning != nullptr) {
        EXPECT_NE(output.find(named.warning), std::string::npos) << output;
        EXPECT_NE(output.find(path.string()), std::string::npos) << output;
    }
    if (named.cube) {
        // A refused buffer stops the load before the u32 indices are reported, so this is the only
        // warning.
        EXPECT_EQ(platform_testing::warningCount() - before, 1) << output;
        EXPECT_EQ(model.meshes[0].vertexCount, 24);
    } else {
        // The u32 indices always cost one warning.
        EXPECT_EQ(platform_testing::warningCount() - before, named.warning != nullptr ? 2 : 1) << output;
        ASSERT_EQ(model.meshCount, 4);
        const Texture2D texture = model.materials[0].maps[MAP_DIFFUSE].texture;
        // The texture exists exactly when no warning is expected: in the cases that are not cubes,
        // only the image can be at fault.
        EXPECT_EQ(texture.id != 0, named.warning == nullptr);
        UnloadTexture(texture);
    }
    UnloadModel(model);
}

// The percent-encoded case decodes to "sub/../../tri.bin", which is "../tri.bin", with both upper
// and lower case hex digits. The folder check therefore has to work on the decoded path.
INSTANTIATE_TEST_SUITE_P(
    Uris, NamedFiles,
    ::testing::Values(
        NamedFile{"BesideIt", "tri.bin", "base.png", nullptr, false},
        NamedFile{"InASubfolder", "sub/tri.bin", "sub/base.png", nullptr, false},
        NamedFile{"BufferUpAFolder", "../tri.bin", "base.png", "'../tri.bin' is outside the model's folder", true},
        NamedFile{"BufferUpAFolderPercentEncoded", "sub/%2e%2e/%2E%2E/tri.bin", "base.png",
                  "is outside the model's folder", true},
        NamedFile{"BufferByAbsolutePath", "ABSOLUTE", "base.png", "is outside the model's folder", true},
        NamedFile{"BufferOnlyInTheWorkingFolder", "WORKING", "base.png", "No such file or directory", true},
        NamedFile{"BufferIsAFifo", "fifo", "base.png", "'fifo': not a regular file", true},
        NamedFile{"BufferIsAFolder", "sub", "base.png", "'sub': a directory", true},
        NamedFile{"BufferPastTheSizeLimit", "huge.bin", "base.png", "'huge.bin': larger than", true},
        NamedFile{"ImageUpAFolder", "tri.bin", "../base.png", "'../base.png' is outside the model's folder", false},
        NamedFile{"ImageIsAFifo", "tri.bin", "fifo", "'fifo': not a regular file", false},
        NamedFile{"ImageMissing", "tri.bin", "nowhere.png", "'nowhere.png': No such file or directory", false}),
    [](const ::testing::TestParamInfo<NamedFile>& info) { return std::string(info.param.name); });

// Memory that runs out while a model is read costs the model, with one warning: the default cube.
TEST_F(Models, AllocationFailureGivesTheCube)
{
    platform_testing::limitAllocations(64);
    const int before = platform_testing::warningCount();
    ::testing::internal::CaptureStdout();
    Model model = LoadModel("meshes/sea.glb");
    const std::string output = ::testing::internal::GetCapturedStdout();
    // Lifted before the checks, since the limit outlives the call and an early return would carry
    // it into later tests.
    platform_testing::limitAllocations(0);
    EXPECT_EQ(platform_testing::warningCount() - before, 1) << output;
    EXPECT_NE(output.find("no memory for"), std::string::npos) << output;
    ASSERT_EQ(model.meshCount, 1);
    EXPECT_EQ(model.meshes[0].vertexCount, 24);
    UnloadModel(model);
}

// Factors outside [0, 1] are clamped before they become bytes, in the colour and the texture.
TEST_F(Models, ColourFactorsAreClamped)
{
    const std::string path =
        write("bright.glb", editedSeaGlb([](nlohmann::json& g) {
                  // Clamped to 1, 0, 0.5 and 1, these become 255, 0, 127 and 255. Without the
                  // clamp, 2.5 x 255 = 637.5 does not fit a byte, and C++ leaves such a conversion
                  // undefined.
                  g["materials"][0]["pbrMetallicRoughness"]["baseColorFactor"] = {2.5, -1.0, 0.5, 300.0};
              }));
    const int before = platform_testing::warningCount();
    Model model = LoadModel(path.c_str());
    // Clamping is silent: out-of-range factors add no warning.
    EXPECT_EQ(platform_testing::warningCount(), before);
    ASSERT_EQ(model.materialCount, 2);
    const MaterialMap& diffuse = model.materials[0].maps[MAP_DIFFUSE];
    EXPECT_TRUE(orvane_test::sameColor(diffuse.color, Color{255, 0, 127, 255}));
    Image texels = GetTextureData(diffuse.texture);
    // A green factor of 0 makes green 0 whatever the sea's own texel holds, so this needs no
    // knowledge of the image.
    EXPECT_EQ(orvane_test::pixelAt(texels, 0, 0).g, 0);
    UnloadImage(texels);
    UnloadTexture(diffuse.texture);
    UnloadModel(model);
}

} // namespace
