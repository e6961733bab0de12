// Memory that runs out inside the C++ library (a std::vector that cannot grow) at the loaders'
// edges: the mesh upload and the sound decoder take their fallbacks, and nothing escapes. This
// program replaces operator new so that large requests fail as they would under a memory limit;
// it is a program of its own so no other test runs with that.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform_testing.h"
#include "support/TestSupport.h"

namespace {

std::atomic<size_t> largestNew{0}; // 0: no limit

void* allocate(size_t bytes)
{
    if (largestNew != 0 && bytes > largestNew)
        throw std::bad_alloc();
    void* memory = std::malloc(bytes != 0 ? bytes : 1);
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

// Requests past `bytes` fail while it lives.
struct NewLimit {
    explicit NewLimit(size_t bytes) { largestNew = bytes; }
    ~NewLimit() { largestNew = 0; }
};

} // namespace

void* operator new(size_t bytes)
{
    return allocate(bytes);
}
void* operator new[](size_t bytes)
{
    return allocate(bytes);
}
void* operator new(size_t bytes, const std::nothrow_t&) noexcept
{
    try {
        return allocate(bytes);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](size_t bytes, const std::nothrow_t& nothrow) noexcept
{
    return operator new(bytes, nothrow);
}
void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}
void operator delete(void* memory) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory) noexcept
{
    std::free(memory);
}
void operator delete(void* memory, size_t) noexcept
{
    std::free(memory);
}
void operator delete[](void* memory, size_t) noexcept
{
    std::free(memory);
}

// A large terrain whose shared-vertex copy cannot be made goes up as it is, and draws.
TEST(LowMemory, AMeshWhoseSharedCopyFailsIsUploadedAsItIs)
{
    orvane_test::ensureWindow();
    Image map = GenImagePerlinNoise(256, 256, 0, 0, 4.0f);
    Mesh mesh = {};
    {
        const NewLimit limit(1 << 20);
        mesh = GenMeshHeightmap(map, Vector3{16, 2, 16});
    }
    EXPECT_EQ(mesh.vertexCount, 255 * 255 * 6);
    EXPECT_NE(mesh.vaoId, 0u);
    ASSERT_NE(mesh.vboId, nullptr);
    EXPECT_NE(mesh.vboId[0], 0u);
    Model model = LoadModelFromMesh(mesh);
    BeginDrawing();
    DrawModel(model, Vector3{}, 1.0f, WHITE);
    EndDrawing();
    UnloadModel(model);
    UnloadImage(map);
}

// The title theme decoded whole needs more than the limit: one warning and silence. Streamed, it
// needs little, and plays.
TEST(LowMemory, ASoundThatCannotBeDecodedWholeIsOneWarning)
{
    SetTraceLogLevel(LOG_NONE);
    InitAudioDevice();
    const NewLimit limit(256 << 10);
    int warnings = platform_testing::warningCount();
    Sound sound = LoadSound("sounds/title_theme.ogg");
    EXPECT_EQ(sound.stream.buffer, nullptr);
    EXPECT_EQ(platform_testing::warningCount(), warnings + 1);
    warnings = platform_testing::warningCount();
    Music music = LoadMusicStream("sounds/title_theme.ogg");
    EXPECT_NE(music.stream.buffer, nullptr);
    EXPECT_EQ(platform_testing::warningCount(), warnings);
    UnloadMusicStream(music);
    UnloadSound(sound);
    CloseAudioDevice();
}
