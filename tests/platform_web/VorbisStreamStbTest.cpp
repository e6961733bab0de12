// The browser's OGG decoder (stb_vorbis behind our checks), built natively with the sanitizers:
// every input the fuzzer found against stb_vorbis is refused or decodes without a fault, and our
// own music decodes whole.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "formats/VorbisStream.h"
#include "support/HostileFiles.h"

using orvane_platform::VorbisFormat;
using orvane_platform::VorbisStream;

namespace {

// Frames decoded from the start to the end, then again after a rewind; -1 when it does not open.
long long decodeTwice(const std::string& bytes, VorbisFormat* format)
{
    std::string reason;
    VorbisStream* stream = orvane_platform::openVorbisStream(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                             bytes.size(), format, &reason);
    if (stream == nullptr) {
        EXPECT_FALSE(reason.empty());
        return -1;
    }
    long long frames = 0;
    if (format->channels >= 1 && format->channels <= 2) {
        std::vector<short> block(4096 * format->channels);
        for (size_t got = 1; got > 0; frames += (long long)got) {
            got = orvane_platform::readVorbisFrames(stream, block.data(), 4096);
        }
        orvane_platform::rewindVorbisStream(stream);
        orvane_platform::readVorbisFrames(stream, block.data(), 4096);
    }
    orvane_platform::closeVorbisStream(stream);
    return frames;
}

} // namespace

TEST(BrowserVorbis, FuzzFindingsAreRefusedOrDecodeWithoutAFault)
{
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ORVANE_SOUND_SEEDS)) {
        SCOPED_TRACE(entry.path().string());
        VorbisFormat format = {};
        decodeTwice(orvane_test::readFile(entry.path()), &format);
        files++;
    }
    EXPECT_GT(files, 0);
}

TEST(BrowserVorbis, OurMusicDecodesWholeAndCutCopiesDecodeWhatTheyHold)
{
    const std::string theme = orvane_test::readFile(ORVANE_RUN_DIR "/sounds/title_theme.ogg");
    VorbisFormat format = {};
    EXPECT_EQ(decodeTwice(theme, &format), 32 * 22050);
    EXPECT_EQ(format.channels, 1u);
    EXPECT_EQ(format.rate, 22050u);
    EXPECT_GT(decodeTwice(theme.substr(0, theme.size() * 10 / 32), &format), 7 * 22050);
    EXPECT_GT(decodeTwice(orvane_test::oggWithoutLastPage(theme), &format), 30 * 22050);
    EXPECT_EQ(decodeTwice(theme.substr(0, 200), &format), -1);
}
