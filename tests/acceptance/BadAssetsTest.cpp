// The game with broken ground under it: each art file missing in turn, broken copies of a PNG, a
// glTF binary and the font, and a ./world it cannot write into. The whole play-through must run,
// with one warning per bad file and nothing else lost.
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "acceptance/PlayThrough.h"
#include "acceptance/ScratchFolder.h"
#include "acceptance/ScriptedPlayer.h"
#include "platform_testing.h"
#include "support/HostileFiles.h"

namespace fs = std::filesystem;
using orvane_acceptance::PlayThrough;
using orvane_acceptance::ScratchFolder;
using orvane_acceptance::ScriptedPlayer;

namespace {

// Hangar looks of drone states that a new game never shows (every drone starts landed) and no
// click can bring about: the play-through never asks for them, so their absence logs nothing.
const std::set<std::string> unreadByThePlayThrough = {
    "images/destroyed_normal.png",
    "images/destroyed_hovered_normal.png",
    "images/destroyed_pressed.png",
    "images/in_transit_normal.png",
    "images/in_transit_hovered_normal.png",
    "images/in_transit_pressed.png",
    // The icon at the sizes desktops ask for: installed, never read by the game.
    "icon/orvane64-16.png",
    "icon/orvane64-32.png",
    "icon/orvane64-48.png",
    "icon/orvane64-64.png",
    "icon/orvane64-128.png",
    "icon/orvane64-192.png",
    "icon/orvane64-256.png",
    "icon/orvane64-512.png",
    // The cues of a clip, read at the first Ctrl+F12: the play-through records none.
    "sounds/clip_start.wav",
    "sounds/clip_stop.wav",
};

std::vector<std::string> warningLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("WARNING:", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::string testName()
{
    return ::testing::UnitTest::GetInstance()->current_test_info()->name();
}

// Runs the play-through with stdout captured; the warning lines it logged.
class BadAssetsTest : public ::testing::Test {
protected:
    // A small window: every frame costs the software renderer less, and the clicks follow the canvas.
    void SetUp() override { ScriptedPlayer::resizeWindow(256, 192); }
    void TearDown() override
    {
        player.stop();
        ScriptedPlayer::resizeWindow(1024, 768);
    }

    std::vector<std::string> playThrough(const std::string& badFile)
    {
        PlayThrough play(badFile);
        const int warningsBefore = platform_testing::warningCount();
        ::testing::internal::CaptureStdout();
        const std::vector<std::string> problems = play.run(player);
        const std::vector<std::string> warnings = warningLines(::testing::internal::GetCapturedStdout());
        for (const std::string& problem : problems) {
            ADD_FAILURE() << problem;
        }
        EXPECT_TRUE(play.quitAtTheEnd());
        EXPECT_EQ(platform_testing::warningCount() - warningsBefore, static_cast<int>(warnings.size()))
            << "every warning is printed";
        played = play.playedTheGame();
        islands = play.islandsInTheGame();
        return warnings;
    }

    // Exactly one warning, and it names the file.
    void expectOneWarningAbout(const std::vector<std::string>& warnings, const std::string& file)
    {
        ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
        EXPECT_NE(warnings[0].find(file), std::string::npos) << warnings[0];
    }

    ScriptedPlayer player;
    bool played = false;
    int islands = 0;
};

// --- every art file missing in turn

class MissingAsset : public BadAssetsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(MissingAsset, PlayThroughRunsAndWarnsOnce)
{
    const std::string file = GetParam();
    ScratchFolder folder("missing_" + testName(), false);
    folder.remove(file);
    const std::vector<std::string> warnings = playThrough(file);
    if (unreadByThePlayThrough.count(file) != 0) {
        EXPECT_TRUE(warnings.empty()) << ::testing::PrintToString(warnings);
    } else {
        expectOneWarningAbout(warnings, file);
    }
}

// Test names from file names: letters and digits, the rest underscores.
std::string caseName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryArtFile, MissingAsset, ::testing::ValuesIn(ScratchFolder::artFiles(fs::current_path())),
                         caseName);

// --- broken copies

struct BrokenFile {
    const char* name;
    const char* file;
    // Bytes kept of the file (0: all), then a stretch overwritten (length 0: none).
    std::size_t keep;
    std::size_t scrambleAt;
    std::size_t scrambleLength;
};

void PrintTo(const BrokenFile& broken, std::ostream* out)
{
    *out << broken.name;
}

class BrokenAsset : public BadAssetsTest, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenAsset, PlayThroughRunsAndWarnsOnce)
{
    const BrokenFile broken = GetParam();
    ScratchFolder folder(std::string("broken_") + broken.name, false);
    if (broken.keep != 0) {
        folder.truncate(broken.file, broken.keep);
    } else {
        folder.scramble(broken.file, broken.scrambleAt, broken.scrambleLength);
    }
    expectOneWarningAbout(playThrough(broken.file), broken.file);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenAsset,
                         ::testing::Values(
                             // The title's background, cut off in the middle of its image data.
                             BrokenFile{"TruncatedPng", "images/bg_island1.png", 300, 0, 0},
                             // The sea tile's glTF binary with its JSON chunk overwritten.
                             BrokenFile{"CorruptGlb", "meshes/sea.glb", 0, 24, 64},
                             // The font with its table directory overwritten.
                             BrokenFile{"CorruptTtf", "fonts/CG-pixel-3x5/CG pixel 3x5.ttf", 0, 12, 96},
                             // The title theme cut off inside its first pages.
                             BrokenFile{"TruncatedOgg", "sounds/title_theme.ogg", 200, 0, 0}),
                         [](const ::testing::TestParamInfo<BrokenFile>& info) { return std::string(info.param.name); });

// --- hostile files in place of the art: disguised or oversized pictures, a folder, models whose
// sizes wrap around

struct HostileFile {
    const char* name;
    const char* file;
    // The bytes put there, made from the real file's (nullptr: a folder takes the file's place).
    std::function<std::string(const std::string& original)> bytes;
};

void PrintTo(const HostileFile& hostile, std::ostream* out)
{
    *out << hostile.name;
}

class HostileAsset : public BadAssetsTest, public ::testing::WithParamInterface<HostileFile> {};

TEST_P(HostileAsset, PlayThroughRunsAndWarnsOnce)
{
    const HostileFile hostile = GetParam();
    ScratchFolder folder(std::string("hostile_") + hostile.name, false);
    if (hostile.bytes) {
        folder.replace(hostile.file, hostile.bytes(orvane_test::readFile(hostile.file)));
    } else {
        folder.replaceWithFolder(hostile.file);
    }
    expectOneWarningAbout(playThrough(hostile.file), hostile.file);
    EXPECT_TRUE(played);
}

std::string editedSea(const std::string& glb, const char* section, int index, const char* field, uint64_t value)
{
    return orvane_test::editedGlb(glb, [&](nlohmann::json& gltf) { gltf[section][index][field] = value; });
}

INSTANTIATE_TEST_SUITE_P(
    Files, HostileAsset,
    ::testing::Values(
        // The title's background: a 176-byte TGA that decodes to 19536x17748, under the PNG's name.
        HostileFile{"TgaNamedPng", "images/bg_island1.png",
                    [](const std::string&) { return orvane_test::runLengthTga(19536, 17748); }},
        // A PNG header claiming 16384x16384.
        HostileFile{"OversizedPng", "images/bg_island1.png",
                    [](const std::string&) { return orvane_test::pngHeader(16384, 16384); }},
        HostileFile{"FolderInPlaceOfAnImage", "images/bg_island1.png", nullptr},
        // The sea tile with its position count near 2^64 / 12, and with its index count wrapping.
        HostileFile{
            "SeaPositionCountWrapping", "meshes/sea.glb",
            [](const std::string& glb) { return editedSea(glb, "accessors", 0, "count", 1537228672809129302u); }},
        HostileFile{"SeaIndexCountWrapping", "meshes/sea.glb",
                    [](const std::string& glb) { return editedSea(glb, "accessors", 3, "count", (1ull << 63) + 3); }},
        HostileFile{"FolderInPlaceOfAModel", "meshes/sea.glb", nullptr},
        // 20,000 nested arrays in 40 KB of JSON: a parser recursing once per level runs out of stack.
        HostileFile{"SeaJsonNested20000Deep", "meshes/sea.glb",
                    [](const std::string& glb) { return orvane_test::deeplyNestedGlb(glb, 20000); }},
        // URIs naming files outside the art folder: the buffer, then the image.
        HostileFile{"SeaBufferNamingAFileOutsideItsFolder", "meshes/sea.glb",
                    [](const std::string& glb) {
                        return orvane_test::editedGlb(glb, [](nlohmann::json& gltf) {
                            gltf["buffers"][0]["uri"] = "../../images/bg_island1.png";
                        });
                    }},
        HostileFile{"SeaImageNamingAFileOutsideItsFolder", "meshes/sea.glb",
                    [](const std::string& glb) {
                        return orvane_test::editedGlb(glb, [](nlohmann::json& gltf) {
                            gltf["images"][0].erase("bufferView");
                            gltf["images"][0]["uri"] = "/etc/hostname";
                        });
                    }},
        // A click declaring 4 GB of samples, and one with no channels.
        HostileFile{"FourGigabyteWav", "sounds/ui_press.wav",
                    [](const std::string&) { return orvane_test::wavFile(1, 22050, 16, 0xFFFFFFF0u, 64); }},
        HostileFile{"WavWithoutChannels", "sounds/ui_press.wav",
                    [](const std::string&) { return orvane_test::wavFile(0, 22050, 16, 64, 64); }}),
    [](const ::testing::TestParamInfo<HostileFile>& info) { return std::string(info.param.name); });

// --- FIFOs: opening one for reading waits for a writer, so an art file that is one, or that a
// model names, would hang the game before its first frame

class FifoAsset : public BadAssetsTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(FifoAsset, PlayThroughRunsAndWarnsOnce)
{
    const std::string file = GetParam();
    ScratchFolder folder("fifo_" + testName(), false);
    folder.remove(file);
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    expectOneWarningAbout(playThrough(file), file);
    EXPECT_TRUE(played);
}

INSTANTIATE_TEST_SUITE_P(ArtFiles, FifoAsset,
                         ::testing::Values("fonts/CG-pixel-3x5/CG pixel 3x5.ttf", "images/bg_island1.png",
                                           "meshes/sea.glb", "sounds/ui_press.wav"),
                         caseName);

TEST_F(BadAssetsTest, SeaImageNamingAFifo)
{
    ScratchFolder folder("fifo_named_by_the_sea", false);
    ASSERT_EQ(mkfifo("meshes/fifo", 0600), 0);
    folder.replace("meshes/sea.glb",
                   orvane_test::editedGlb(orvane_test::readFile("meshes/sea.glb"), [](nlohmann::json& gltf) {
                       gltf["images"][0].erase("bufferView");
                       gltf["images"][0]["uri"] = "fifo";
                   }));
    expectOneWarningAbout(playThrough("meshes/sea.glb"), "'fifo': not a regular file");
    EXPECT_TRUE(played);
}

// --- a ./world the game cannot write into

class HostileWorldFolder : public BadAssetsTest {
protected:
    // The game goes on as if nothing happened. All 17 writes of the small world failed alike, and
    // one warning says why, in errno's words.
    void expectOneWarningSaying(const std::string& reason)
    {
        const std::vector<std::string> warnings = playThrough("");
        EXPECT_TRUE(played);
        EXPECT_EQ(islands, 16);
        ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
        EXPECT_NE(warnings[0].find("world/"), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(reason), std::string::npos) << warnings[0];
    }
};

TEST_F(HostileWorldFolder, PlainFileInItsPlace)
{
    ScratchFolder folder("world_file", true);
    fs::remove_all("world");
    const std::string content = "not a folder\n";
    std::ofstream("world") << content;
    expectOneWarningSaying("Not a directory");
    std::ifstream in("world");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), content);
}

// A folder where one island's image goes: that image alone is not written, and one warning says
// why; the folder stays as it was.
TEST_F(HostileWorldFolder, FolderInPlaceOfAnIslandImage)
{
    ScratchFolder folder("world_island_folder", true);
    fs::create_directories("world/island_0.png/inside");
    const std::vector<std::string> warnings = playThrough("");
    EXPECT_TRUE(played);
    ASSERT_EQ(warnings.size(), 1u) << ::testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find("world/island_0.png"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("a folder is in its place"), std::string::npos) << warnings[0];
    EXPECT_TRUE(fs::is_directory("world/island_0.png/inside"));
    EXPECT_TRUE(fs::is_regular_file("world/island_1.png"));
}

// Root ignores permission bits unless it gives up CAP_DAC_OVERRIDE, here for this thread (the one
// that writes) and for the length of the test only.
class DacOverride {
public:
    DacOverride() { read(); }
    void set(bool effective)
    {
        const unsigned int bit = 1u << (CAP_DAC_OVERRIDE % 32);
        if (effective) {
            data[CAP_DAC_OVERRIDE / 32].effective |= bit & data[CAP_DAC_OVERRIDE / 32].permitted;
        } else {
            data[CAP_DAC_OVERRIDE / 32].effective &= ~bit;
        }
        syscall(SYS_capset, &header, data);
    }

private:
    void read() { syscall(SYS_capget, &header, data); }

    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
};

bool canCreateFileIn(const fs::path& folder)
{
    const fs::path probe = folder / "probe";
    const bool created = static_cast<bool>(std::ofstream(probe));
    fs::remove(probe);
    return created;
}

TEST_F(HostileWorldFolder, FolderWithoutWritePermission)
{
    ScratchFolder folder("world_readonly", true);
    fs::permissions("world", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    DacOverride override;
    if (geteuid() == 0) {
        override.set(false);
    }
    if (canCreateFileIn("world")) {
        override.set(true);
        GTEST_SKIP() << "this user writes into a folder without write permission (root that cannot give up "
                        "CAP_DAC_OVERRIDE); the plain-file case covers failed writes";
    }
    expectOneWarningSaying("Permission denied");
    override.set(true);
    EXPECT_TRUE(fs::is_empty("world"));
}

} // namespace
