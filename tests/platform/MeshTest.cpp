#include <gtest/gtest.h>

#include <string>

#include "platform_testing.h"
#include "raymath.h"
#include "support/TestSupport.h"

namespace {

Vector3 vertexAt(const Mesh& mesh, int i)
{
    return Vector3{mesh.vertices[3 * i], mesh.vertices[3 * i + 1], mesh.vertices[3 * i + 2]};
}

class Meshes : public ::testing::Test {
protected:
    void SetUp() override { orvane_test::ensureWindow(); }
};

} // namespace

TEST_F(Meshes, CubeLayout)
{
    Mesh cube = GenMeshCube(2.0f, 4.0f, 6.0f);
    EXPECT_EQ(cube.vertexCount, 24);
    EXPECT_EQ(cube.triangleCount, 12);
    ASSERT_NE(cube.indices, nullptr);
    EXPECT_EQ(cube.colors, nullptr);
    EXPECT_NE(cube.vaoId, 0u);

    // Each face: (0,1,2),(0,2,3) on its own four vertices, wound so the
    // geometric normal matches the stored flat normal (CCW from outside).
    for (int f = 0; f < 6; f++) {
        const unsigned short* tri = cube.indices + 6 * f;
        const unsigned short expected[6] = {(unsigned short)(4 * f),     (unsigned short)(4 * f + 1),
                                            (unsigned short)(4 * f + 2), (unsigned short)(4 * f),
                                            (unsigned short)(4 * f + 2), (unsigned short)(4 * f + 3)};
        for (int k = 0; k < 6; k++)
            EXPECT_EQ(tri[k], expected[k]);
        const Vector3 a = vertexAt(cube, tri[0]), b = vertexAt(cube, tri[1]), c = vertexAt(cube, tri[2]);
        const Vector3 n = Vector3Normalize(Vector3CrossProduct(Vector3Subtract(b, a), Vector3Subtract(c, a)));
        EXPECT_FLOAT_EQ(n.x, cube.normals[3 * tri[0]]) << "face " << f;
        EXPECT_FLOAT_EQ(n.y, cube.normals[3 * tri[0] + 1]) << "face " << f;
        EXPECT_FLOAT_EQ(n.z, cube.normals[3 * tri[0] + 2]) << "face " << f;
    }
    // Spans +-w/2, +-h/2, +-l/2; the +Z face starts at (-,-,+) with uv (0,0),
    // the -Z face at (-,-,-) with uv (1,0).
    const Vector3 first = vertexAt(cube, 0);
    EXPECT_FLOAT_EQ(first.x, -1.0f);
    EXPECT_FLOAT_EQ(first.y, -2.0f);
    EXPECT_FLOAT_EQ(first.z, 3.0f);
    EXPECT_FLOAT_EQ(cube.texcoords[0], 0.0f);
    EXPECT_FLOAT_EQ(cube.texcoords[4 * 2], 1.0f);
    EXPECT_FLOAT_EQ(vertexAt(cube, 4).z, -3.0f);
    UnloadMesh(cube);
}

TEST_F(Meshes, HeightmapLayout)
{
    // 4x3 map; grey of pixel (x, z) is 10 * (x + 4z), alpha ignored, and
    // the height uses the integer average of r, g, b.
    Image map = GenImageColor(4, 3, BLACK);
    for (int z = 0; z < 3; z++) {
        for (int x = 0; x < 4; x++) {
            const unsigned char g = (unsigned char)(10 * (x + 4 * z));
            ImageDrawPixel(&map, x, z, Color{g, g, (unsigned char)(g + 2), 255});
        }
    }
    const Vector3 size = {8.0f, 51.0f, 6.0f};
    Mesh mesh = GenMeshHeightmap(map, size);
    EXPECT_EQ(mesh.vertexCount, 6 * 3 * 2);
    EXPECT_EQ(mesh.triangleCount, 2 * 3 * 2);
    EXPECT_EQ(mesh.indices, nullptr);

    const float sx = 8.0f / 4, sy = 51.0f / 255, sz = 6.0f / 3;
    auto height = [&](int x, int z) { return (float)((3 * 10 * (x + 4 * z) + 2) / 3) * sy; };
    // Cell (x, z) = (1, 1) is the fifth cell; its six vertices are A B C C B D.
    const int cellX = 1, cellZ = 1;
    const int base = ((cellZ * 3) + cellX) * 6;
    const int cx[6] = {1, 1, 2, 2, 1, 2};
    const int cz[6] = {1, 2, 1, 1, 2, 2};
    for (int k = 0; k < 6; k++) {
        const Vector3 v = vertexAt(mesh, base + k);
        EXPECT_FLOAT_EQ(v.x, cx[k] * sx) << k;
        EXPECT_FLOAT_EQ(v.y, height(cx[k], cz[k])) << k;
        EXPECT_FLOAT_EQ(v.z, cz[k] * sz) << k;
        EXPECT_FLOAT_EQ(mesh.texcoords[2 * (base + k)], cx[k] / 3.0f) << k;
        EXPECT_FLOAT_EQ(mesh.texcoords[2 * (base + k) + 1], cz[k] / 2.0f) << k;
        EXPECT_GT(mesh.normals[3 * (base + k) + 1], 0.0f) << "normals point up";
    }
    // Corner-anchored: spans size * (map - 1) / map, not the full size.
    const Vector3 last = vertexAt(mesh, mesh.vertexCount - 1);
    EXPECT_FLOAT_EQ(last.x, 6.0f);
    EXPECT_FLOAT_EQ(last.z, 4.0f);
    UnloadMesh(mesh);
    UnloadImage(map);
}

// A heightmap that cannot become a mesh gives an empty one, with one warning saying why.
TEST_F(Meshes, HeightmapsThatCannotBeMeshesAreEmpty)
{
    Image line = GenImageColor(1, 5, WHITE);
    Image small = GenImageColor(64, 64, WHITE);
    // Only the size is looked at before it is refused.
    const Image vast = {small.data, 100000, 100000, 1, UNCOMPRESSED_R8G8B8A8};
    const struct {
        Image map;
        size_t allocationLimit; // 0: none
        const char* warning;
    } cases[] = {
        {line, 0, "at least 2x2 pixels"},
        {vast, 0, "more vertices than a mesh can count"},
        {small, 100000, "MEMORY: heightmap"},
        {small, 10000, "MEMORY: image pixels"},
    };
    for (const auto& c : cases) {
        const int before = platform_testing::warningCount();
        platform_testing::limitAllocations(c.allocationLimit);
        ::testing::internal::CaptureStdout();
        Mesh mesh = GenMeshHeightmap(c.map, Vector3{1, 1, 1});
        const std::string output = ::testing::internal::GetCapturedStdout();
        platform_testing::limitAllocations(0);
        EXPECT_EQ(mesh.vertexCount, 0) << c.warning;
        EXPECT_EQ(mesh.vertices, nullptr) << c.warning;
        EXPECT_EQ(platform_testing::warningCount() - before, 1) << output;
        EXPECT_NE(output.find(c.warning), std::string::npos) << output;
        UnloadMesh(mesh);
    }
    UnloadImage(line);
    UnloadImage(small);
}
