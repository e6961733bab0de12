#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform_testing.h"
#include "support/TestSupport.h"
#include "world/GraphicsUtility.h"

using namespace vorel_game;
namespace fs = std::filesystem;

namespace {

// Writes past `bytes` fail for as long as this lives, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &previous);
        previousHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &previous);
        signal(SIGXFSZ, previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous{};
    void (*previousHandler)(int) = nullptr;
};

class GraphicsUtilityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane_test::ensureWindow();
        platform_testing::seedRandom(3);
        scratch = fs::temp_directory_path() / ("orvane_graphics_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }

    void TearDown() override { fs::remove_all(scratch); }

    std::string in(const std::string& name) const { return (scratch / name).string(); }

    std::set<std::string> folderContents() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(scratch)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    GraphicsUtility graphics;
    fs::path scratch;
};

TEST_F(GraphicsUtilityTest, IslandImagesAreOpaqueGreySquaresSizedByKind)
{
    const int cases[][2] = {{0, 64}, {1, 128}, {2, 256}, {7, 64}, {-1, 64}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c[0]);
        const Texture2D texture = graphics.generateIslandImage(c[0]);
        EXPECT_NE(texture.id, 0u);
        ASSERT_EQ(texture.width, c[1]);
        ASSERT_EQ(texture.height, c[1]);
        Image pixels = GetTextureData(texture);
        int bright = 0;
        for (int y = 0; y < pixels.height; y++) {
            for (int x = 0; x < pixels.width; x++) {
                const Color p = orvane_test::pixelAt(pixels, x, y);
                ASSERT_EQ(p.r, p.g);
                ASSERT_EQ(p.g, p.b);
                ASSERT_EQ(p.a, 255);
                bright += p.r > 0 ? 1 : 0;
            }
        }
        // The falloff blackens the corners; the noise lightens the middle.
        EXPECT_EQ(orvane_test::pixelAt(pixels, 0, 0).r, 0);
        EXPECT_GT(bright, 0);
        UnloadImage(pixels);
        UnloadTexture(texture);
    }
}

TEST_F(GraphicsUtilityTest, CombineMultipliesRedChannelsOfEqualSizesOnly)
{
    Image white = GenImageColor(64, 64, WHITE);
    Image shades = GenImageColor(64, 64, BLACK);
    for (int y = 0; y < 64; y++) {
        for (int x = 0; x < 64; x++) {
            ImageDrawPixel(&shades, x, y, Color{static_cast<unsigned char>(x * 4), 9, 200, 255});
        }
    }
    Image same = graphics.combine(white, shades);
    ASSERT_EQ(same.width, 64);
    ASSERT_EQ(same.height, 64);
    for (int x = 0; x < 64; x++) {
        const Color p = orvane_test::pixelAt(same, x, 5);
        EXPECT_EQ(p.r, x * 4);
        EXPECT_EQ(p.g, x * 4);
        EXPECT_EQ(p.b, x * 4);
        EXPECT_EQ(p.a, 255);
    }
    // (128/255)^2 * 255 = 64.25, truncated.
    Image half = GenImageColor(8, 8, Color{128, 0, 0, 255});
    Image quarter = graphics.combine(half, half);
    EXPECT_EQ(orvane_test::pixelAt(quarter, 3, 3).r, 64);

    Image wide = GenImageColor(128, 64, WHITE);
    Image unequal = graphics.combine(white, wide);
    ASSERT_EQ(unequal.width, 128);
    ASSERT_EQ(unequal.height, 64);
    for (int y = 0; y < 64; y += 7) {
        for (int x = 0; x < 128; x += 5) {
            ASSERT_TRUE(orvane_test::sameColor(orvane_test::pixelAt(unequal, x, y), BLACK));
        }
    }
    for (Image* image : {&white, &shades, &same, &half, &quarter, &wide, &unequal}) {
        UnloadImage(*image);
    }
}

TEST_F(GraphicsUtilityTest, ExportWritesAPngThatReadsBackAndLeavesNoTemporary)
{
    const Texture2D texture = graphics.generateIslandImage(1);
    graphics.exportTexture(in("island_3.png"), texture);
    Image written = LoadImage(in("island_3.png").c_str());
    EXPECT_EQ(written.width, 128);
    EXPECT_EQ(written.height, 128);
    Image expected = GetTextureData(texture);
    EXPECT_TRUE(orvane_test::sameColor(orvane_test::pixelAt(written, 64, 64), orvane_test::pixelAt(expected, 64, 64)));
    EXPECT_EQ(folderContents(), std::set<std::string>{"island_3.png"}) << "no temporary file is left";
    UnloadImage(written);
    UnloadImage(expected);
    UnloadTexture(texture);
}

// A failed write must neither crash nor leave a partly written file at the path, and it never
// removes what was there: that may be another game's good image.
TEST_F(GraphicsUtilityTest, FailedWritesLeaveThePathAsItWas)
{
    Image image = GenImageColor(20, 20, BLUE);

    // The folder is missing.
    graphics.exportImage(in("missing/map.png"), image);
    EXPECT_FALSE(fs::exists(in("missing")));

    // A plain file stands where the folder should be.
    std::ofstream(in("plain")) << "not a folder";
    graphics.exportImage(in("plain/map.png"), image);
    EXPECT_TRUE(fs::is_regular_file(in("plain")));

    // The disk fills up mid-write (a file size limit of 16 bytes, well inside the PNG header).
    const std::string older = "an older map";
    std::ofstream(in("map.png")) << older;
    {
        FileSizeLimit limit(16);
        graphics.exportImage(in("map.png"), image);
    }
    // The written copy does not read back: over the size the image loader accepts.
    Image tooWide = GenImageColor(4097, 1, BLUE);
    graphics.exportImage(in("map.png"), tooWide);
    UnloadImage(tooWide);
    std::ifstream kept(in("map.png"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), older);
    EXPECT_EQ(folderContents(), (std::set<std::string>{"map.png", "plain"})) << "no temporary file is left";

    // And the next write succeeds.
    graphics.exportImage(in("map.png"), image);
    Image written = LoadImage(in("map.png").c_str());
    EXPECT_EQ(written.width, 20);
    UnloadImage(written);
    UnloadImage(image);
}

// Two games in one folder: each process writes the same names at once, one of them also failing
// every other write. Each name must end as a whole image from one of them, with no file left over.
TEST_F(GraphicsUtilityTest, TwoProcessesWritingOneFolderLoseNoGoodFile)
{
    const int names = 6;
    const int rounds = 25;
    auto path = [this](int k) { return in("island_" + std::to_string(k) + ".png"); };
    std::vector<pid_t> writers;
    for (int writer = 0; writer < 2; writer++) {
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child only writes and reads files: no GL, and no exit handlers of the parent.
            SetTraceLogLevel(LOG_NONE);
            const int side = writer == 0 ? 20 : 30;
            Image good = GenImageColor(side, side, writer == 0 ? BLUE : RED);
            Image unreadable = GenImageColor(4097, 1, RED);
            for (int round = 0; round < rounds; round++) {
                for (int k = 0; k < names; k++) {
                    graphics.exportImage(path(k), good);
                    if (writer == 1) {
                        graphics.exportImage(path(k), unreadable);
                    }
                }
            }
            _exit(0);
        }
        writers.push_back(pid);
    }
    for (const pid_t pid : writers) {
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::set<std::string> expected;
    for (int k = 0; k < names; k++) {
        Image written = LoadImage(path(k).c_str());
        EXPECT_TRUE(written.data != nullptr && (written.width == 20 || written.width == 30) &&
                    written.height == written.width)
            << path(k);
        UnloadImage(written);
        expected.insert(fs::path(path(k)).filename().string());
    }
    EXPECT_EQ(folderContents(), expected);
}

// A game killed mid-write (SIGKILL) leaves its temporary behind; the next game removes it, but
// never one of a game still running, nor anything that is not a temporary.
TEST_F(GraphicsUtilityTest, StrayTemporariesOfEndedGamesAreRemoved)
{
    const pid_t ended = orvane_test::endedProcessId();
    ASSERT_GT(ended, 0);
    const std::string stray = "island_2.tmp-" + std::to_string(ended) + "-7.png";
    const std::string running = "island_3.tmp-" + std::to_string(getppid()) + "-1.png";
    for (const std::string& name : {stray, running, std::string("island_4.png"), std::string("notes.tmp-x-1.png")}) {
        std::ofstream(in(name)) << "left over";
    }
    graphics.removeStrayTemporaries(scratch.string());
    EXPECT_EQ(folderContents(), (std::set<std::string>{running, "island_4.png", "notes.tmp-x-1.png"}));
}

// SIGTERM or SIGINT while a temporary is being written: it is removed, and the game ends with
// the signal's status.
TEST_F(GraphicsUtilityTest, StopSignalsDuringAWriteLeaveNoTemporary)
{
    for (const int stop : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(stop);
        const pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            SetTraceLogLevel(LOG_NONE);
            // Noise compresses badly, so each write takes a while.
            Image noise = GenImagePerlinNoise(1024, 1024, 0, 0, 40.0f);
            for (;;) {
                graphics.exportImage(in("island_1.png"), noise);
            }
        }
        // Signalled only once a temporary exists, so the signal lands inside a write.
        bool temporarySeen = false;
        for (int wait = 0; wait < 2000 && !temporarySeen; wait++) {
            for (const std::string& name : folderContents()) {
                temporarySeen = temporarySeen || name.find(".tmp-") != std::string::npos;
            }
            usleep(5000);
        }
        EXPECT_TRUE(temporarySeen);
        kill(writer, stop);
        int status = 0;
        ASSERT_EQ(waitpid(writer, &status, 0), writer);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == stop) << status;
        for (const std::string& name : folderContents()) {
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
        }
        fs::remove(in("island_1.png"));
    }
}

} // namespace
