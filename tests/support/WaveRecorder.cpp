/*
 * Sends OpenAL Soft's output to a wave file in a fresh temporary folder and reads that file back
 * while it is still growing. The constructor sets up the configuration and environment. The
 * readers go through readFormat, which parses the header and keeps what it found in mutable
 * members, so the header is not parsed again after a success. rate() does no parsing, so it stays
 * 0 until another reader has seen the header.
 */
#include "support/WaveRecorder.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "support/HostileFiles.h"

namespace orvane_test {

namespace {

// memcpy because the offset may be unaligned. The bytes are taken in host order, which matches
// RIFF on a little-endian host, and the caller checks the bounds.
uint32_t little32(const std::string& bytes, size_t at)
{
    uint32_t v = 0;
    memcpy(&v, bytes.data() + at, 4);
    return v;
}

uint16_t little16(const std::string& bytes, size_t at)
{
    uint16_t v = 0;
    memcpy(&v, bytes.data() + at, 2);
    return v;
}

const uint16_t floatTag = 3;
const uint16_t extensibleTag = 0xFFFE;

} // namespace

WaveRecorder::WaveRecorder()
{
    char pattern[] = "/tmp/orvane_recording_XXXXXX";
    folder = mkdtemp(pattern);
    file = folder + "/heard.wav";
    writeFile(folder + "/alsoft.conf", "[general]\ndrivers=wave\nperiod_size=256\n[wave]\nfile=" + file + "\n");
    setenv("ALSOFT_CONF", (folder + "/alsoft.conf").c_str(), 1);
    // This variable takes precedence over the drivers line in the configuration file.
    unsetenv("ALSOFT_DRIVERS");
}

WaveRecorder::~WaveRecorder()
{
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

bool WaveRecorder::readFormat() const
{
    // The data can't start before byte 20 (12 of RIFF header, 8 of chunk header), so 0 means not
    // parsed yet.
    if (dataStart != 0) {
        return true;
    }
    std::ifstream in(file, std::ios::binary);
    std::string head(4096, '\0');
    in.read(&head[0], static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    if (head.size() < 12 || head.compare(0, 4, "RIFF") != 0 || head.compare(8, 4, "WAVE") != 0) {
        return false;
    }
    // Chunk by chunk, each size checked against what is there before it is used.
    size_t at = 12;
    uint16_t tag = 0;
    while (at + 8 <= head.size()) {
        const uint32_t size = little32(head, at + 4);
        if (head.compare(at, 4, "fmt ") == 0 && size >= 16 && at + 8 + size <= head.size()) {
            tag = little16(head, at + 8);
            // An extensible format keeps its real tag in the first two bytes of the subformat at
            // offset 24, hence the 26 bytes.
            if (tag == extensibleTag && size >= 26) {
                tag = little16(head, at + 8 + 24);
            }
            channels = little16(head, at + 10);
            sampleRate = static_cast<int>(little32(head, at + 12));
        } else if (head.compare(at, 4, "data") == 0) {
            if (tag != floatTag || channels <= 0 || sampleRate <= 0) {
                return false;
            }
            dataStart = at + 8;
            return true;
        }
        if (size > head.size() - at - 8) {
            return false;
        }
        // Chunks are padded to an even length: a size of 17 moves on by 26.
        at += 8 + size + (size & 1);
    }
    return false;
}

bool WaveRecorder::started() const
{
    return readFormat();
}

double WaveRecorder::seconds() const
{
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || !readFormat() || size < dataStart) {
        return 0.0;
    }
    // The integer division drops a frame that is half written: 384004 bytes of stereo at 48000 Hz
    // give 48000 frames, 1.0 second.
    return static_cast<double>((size - dataStart) / (4 * static_cast<size_t>(channels))) / sampleRate;
}

std::vector<float> WaveRecorder::firstChannel() const
{
    std::vector<float> samples;
    if (!readFormat()) {
        return samples;
    }
    const std::string bytes = readFile(file);
    const size_t frameBytes = 4 * static_cast<size_t>(channels);
    for (size_t at = dataStart; at + frameBytes <= bytes.size(); at += frameBytes) {
        float v = 0.0f;
        memcpy(&v, bytes.data() + at, 4);
        samples.push_back(v);
    }
    return samples;
}

} // namespace orvane_test
