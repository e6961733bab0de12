// ExportImage's file writing: through a temporary renamed over the path only once whole, so a
// failed write leaves the path as it was, two games writing one folder lose no good file, a stop
// signal leaves no temporary, and one left by an ended game is swept. Then F12 and Ctrl+F12 as a
// hostile folder meets them: planted links, names taken by an earlier run, a full disk.
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform_testing.h"
#include "support/Recordings.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

std::string contentsOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Each line the platform printed while `act` ran.
template <typename Act>
std::string printedBy(Act act)
{
    ::testing::internal::CaptureStdout();
    SetTraceLogLevel(LOG_WARNING);
    act();
    SetTraceLogLevel(LOG_NONE);
    return ::testing::internal::GetCapturedStdout();
}

// F12 pressed during a frame: the shot is taken as that frame is presented.
void pressF12()
{
    BeginDrawing();
    ClearBackground(BLUE);
    platform_testing::scriptKey(KEY_F12, true);
    EndDrawing();
    platform_testing::scriptKey(KEY_F12, false);
    BeginDrawing();
    EndDrawing();
}

// Frames a clip records: a small render texture of changing colours drawn onto the window.
void drawClipFrames(int frames)
{
    RenderTexture2D target = LoadRenderTexture(8, 8);
    for (int frame = 0; frame < frames; frame++) {
        BeginTextureMode(target);
        ClearBackground(Color{(unsigned char)(frame * 37), (unsigned char)(frame * 11), 90, 255});
        DrawRectangle(frame % 8, 0, 1, 8, Color{255, (unsigned char)frame, 0, 255});
        EndTextureMode();
        BeginDrawing();
        DrawTexturePro(target.texture, Rectangle{0, 0, 8, -8}, Rectangle{0, 0, 64, 64}, Vector2{}, 0.0f, WHITE);
        EndDrawing();
    }
    UnloadRenderTexture(target);
}

void exportImage(const std::string& path, Image image)
{
    ExportImage(image, path.c_str());
}

class Export : public ::testing::Test {
protected:
    void SetUp() override
    {
        orvane_test::ensureWindow();
        scratch = fs::temp_directory_path() / ("orvane_export_" + std::to_string(getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(scratch);
        fs::create_directories(scratch);
        SetTraceLogLevel(LOG_NONE);
    }
    void TearDown() override { fs::remove_all(scratch); }

    std::string in(const std::string& name) const { return (scratch / name).string(); }

    std::set<std::string> folderContents() const { return orvane_test::namesIn(scratch); }

    fs::path scratch;
};

// A failed write must neither crash nor leave a partly written file at the path, and it never
// removes what was there: that may be another game's good image.
TEST_F(Export, FailedWritesLeaveThePathAsItWas)
{
    Image image = GenImageColor(20, 20, BLUE);

    // The folder is missing.
    exportImage(in("missing/map.png"), image);
    EXPECT_FALSE(fs::exists(in("missing")));

    // A plain file stands where the folder should be.
    std::ofstream(in("plain")) << "not a folder";
    exportImage(in("plain/map.png"), image);
    EXPECT_TRUE(fs::is_regular_file(in("plain")));

    // The disk fills up mid-write (a file size limit of 16 bytes, well inside the PNG header).
    const std::string older = "an older map";
    std::ofstream(in("map.png")) << older;
    {
        orvane_test::FileSizeLimit limit(16);
        exportImage(in("map.png"), image);
    }
    // The written copy does not read back: over the size the image loader accepts.
    Image tooWide = GenImageColor(4097, 1, BLUE);
    exportImage(in("map.png"), tooWide);
    UnloadImage(tooWide);
    std::ifstream kept(in("map.png"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), older);
    EXPECT_EQ(folderContents(), (std::set<std::string>{"map.png", "plain"})) << "no temporary file is left";

    // And the next write succeeds.
    exportImage(in("map.png"), image);
    Image written = LoadImage(in("map.png").c_str());
    EXPECT_EQ(written.width, 20);
    UnloadImage(written);
    UnloadImage(image);
}

// Two games in one folder: each process writes the same names at once, one of them also failing
// every other write. Each name must end as a whole image from one of them, with no file left over.
TEST_F(Export, TwoProcessesWritingOneFolderLoseNoGoodFile)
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
                    exportImage(path(k), good);
                    if (writer == 1) {
                        exportImage(path(k), unreadable);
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
TEST_F(Export, StrayTemporariesOfEndedGamesAreRemoved)
{
    const pid_t ended = orvane_test::endedProcessId();
    ASSERT_GT(ended, 0);
    const std::string stray = "island_2.tmp-" + std::to_string(ended) + "-7.png";
    const std::string running = "island_3.tmp-" + std::to_string(getppid()) + "-1.png";
    for (const std::string& name : {stray, running, std::string("island_4.png"), std::string("notes.tmp-x-1.png")}) {
        std::ofstream(in(name)) << "left over";
    }
    // The first export into the folder sweeps it.
    Image image = GenImageColor(2, 2, BLUE);
    ExportImage(image, in("island_5.png").c_str());
    UnloadImage(image);
    EXPECT_EQ(folderContents(), (std::set<std::string>{running, "island_4.png", "island_5.png", "notes.tmp-x-1.png"}));
}

// SIGTERM or SIGINT while a temporary is being written: it is removed, and the game ends with
// the signal's status.
TEST_F(Export, StopSignalsDuringAWriteLeaveNoTemporary)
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
                exportImage(in("island_1.png"), noise);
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

// A folder where an island's image goes: the export says so, and the folder stays as it was.
TEST_F(Export, AFolderInPlaceOfTheImageSaysSo)
{
    fs::create_directories(in("island_0.png/inside"));
    Image image = GenImageColor(8, 8, BLUE);
    int warnings = platform_testing::warningCount();
    const std::string said = printedBy([&] { exportImage(in("island_0.png"), image); });
    EXPECT_EQ(platform_testing::warningCount(), warnings + 1);
    EXPECT_NE(said.find("island_0.png"), std::string::npos) << said;
    EXPECT_NE(said.find("a folder is in its place"), std::string::npos) << said;
    EXPECT_TRUE(fs::is_directory(in("island_0.png/inside")));
    EXPECT_EQ(folderContents(), std::set<std::string>{"island_0.png"}) << "no temporary file is left";
    UnloadImage(image);
}

// Links planted where F12 writes: one to a file outside the folder, one that points nowhere, and an
// earlier run's screenshot. Each name is passed over; the shot takes the next free one, and
// nothing outside the folder is written or made.
TEST_F(Export, F12TakesTheNextFreeNameAndFollowsNoLink)
{
    orvane_test::ensureWindow();
    const std::string outside = in("outside.txt");
    std::ofstream(outside) << "not the game's";
    const std::string nowhere = in("made_through_a_link.png");
    const orvane_test::RecordingFolder folder;
    ASSERT_EQ(symlink(outside.c_str(), "screenshot000.png"), 0);
    ASSERT_EQ(symlink(nowhere.c_str(), "screenshot001.png"), 0);
    std::ofstream("screenshot002.png") << "an earlier run's";
    pressF12();
    EXPECT_EQ(contentsOf(outside), "not the game's");
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_EQ(contentsOf("screenshot002.png"), "an earlier run's");
    Image shot = LoadImage("screenshot003.png");
    EXPECT_EQ(shot.width, GetScreenWidth());
    UnloadImage(shot);
    pressF12();
    EXPECT_TRUE(fs::is_regular_file("screenshot004.png"));
}

// A restart: the first F12 goes beside the screenshot an earlier run left, never over it.
TEST_F(Export, F12AfterARestartKeepsTheEarlierScreenshot)
{
    orvane_test::ensureWindow();
    const orvane_test::RecordingFolder folder;
    std::ofstream("screenshot000.png") << "an earlier run's";
    pressF12();
    EXPECT_EQ(contentsOf("screenshot000.png"), "an earlier run's");
    EXPECT_TRUE(fs::is_regular_file("screenshot001.png"));
}

// Ctrl+F12 where a link points nowhere: the clip takes the next name and makes nothing there.
// On a full disk (a file size limit here) the clip says why in errno's words for the write that
// failed, and its partial file is removed.
TEST_F(Export, ClipsFollowNoLinkAndAFailedOneLeavesNothing)
{
    orvane_test::ensureWindow();
    const std::string nowhere = in("made_through_a_link.gif");
    const orvane_test::RecordingFolder folder;
    ASSERT_EQ(symlink(nowhere.c_str(), "screenrec000.gif"), 0);
    orvane_test::pressCtrlF12();
    drawClipFrames(10);
    orvane_test::pressCtrlF12();
    drawClipFrames(1);
    EXPECT_FALSE(fs::exists(nowhere));
    EXPECT_TRUE(fs::is_regular_file("screenrec001.gif"));

    const int warnings = platform_testing::warningCount();
    const std::string said = printedBy([] {
        orvane_test::FileSizeLimit limit(2048);
        orvane_test::pressCtrlF12();
        drawClipFrames(200);
        orvane_test::pressCtrlF12();
        drawClipFrames(1);
    });
    EXPECT_EQ(platform_testing::warningCount(), warnings + 1);
    EXPECT_NE(said.find("screenrec002.gif"), std::string::npos) << said;
    EXPECT_NE(said.find("File too large"), std::string::npos) << said;
    EXPECT_FALSE(fs::exists("screenrec002.gif")) << "the partial clip is removed";
}

// Every kind of export says the first time it fails, even for a reason another kind gave.
TEST_F(Export, EachKindSaysOnceWhyItFails)
{
    orvane_test::ensureWindow();
    Image image = GenImageColor(8, 8, BLUE);
    const orvane_test::RecordingFolder folder;
    // The working directory removed under the game: nothing can be made in it.
    const fs::path gone = fs::current_path();
    fs::remove_all(gone);
    struct Step {
        const char* what;
        std::function<void()> act;
        int warnings;
    } steps[] = {
        {"an image", [&] { exportImage(in("missing/a.png"), image); }, 1},
        {"another image", [&] { exportImage(in("missing/b.png"), image); }, 0},
        {"a screenshot", [] { pressF12(); }, 1},
        {"another screenshot", [] { pressF12(); }, 0},
        {"a clip",
         [] {
             orvane_test::pressCtrlF12();
             drawClipFrames(4);
             orvane_test::pressCtrlF12();
         },
         1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const int before = platform_testing::warningCount();
        const std::string said = printedBy(step.act);
        EXPECT_EQ(platform_testing::warningCount() - before, step.warnings) << said;
        if (step.warnings > 0) {
            EXPECT_NE(said.find("No such file or directory"), std::string::npos) << said;
        }
    }
    fs::create_directories(gone);
    UnloadImage(image);
}

} // namespace
