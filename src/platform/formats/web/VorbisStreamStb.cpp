// OGG Vorbis through stb_vorbis, for the browser, where every sound file comes from the page's own
// bundle. stb_vorbis works inside one fixed arena, so no file can ask it for more memory, and its
// samples are read as floats and converted here, so no value it decodes can overflow on the way.
#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include "formats/VorbisStream.h"

#include <stb/stb_vorbis.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <new>
#include <vector>

namespace orvane_platform {

struct VorbisStream {
    stb_vorbis* vorbis;
    int channels;
    std::vector<float> block;
    char arena[1 << 20]; // room for the tables and work buffers of the stereo files any encoder writes
};

namespace {

unsigned int read32(const unsigned char* p)
{
    return (unsigned int)p[0] | (unsigned int)p[1] << 8 | (unsigned int)p[2] << 16 | (unsigned int)p[3] << 24;
}

// The stream's first packets, reassembled from the Ogg pages that carry them.
bool firstPackets(const unsigned char* bytes, size_t size, std::vector<unsigned char> (&packets)[3],
                  std::string* reason)
{
    size_t done = 0;
    size_t at = 0;
    while (done < 3) {
        const size_t headerBytes = 27;
        if (size - at < headerBytes || memcmp(bytes + at, "OggS", 4) != 0) {
            *reason = "an Ogg page cut off or missing before the headers' end";
            return false;
        }
        const size_t segments = bytes[at + 26];
        if (size - at - headerBytes < segments) {
            *reason = "an Ogg page's segment table cut off";
            return false;
        }
        const unsigned char* table = bytes + at + headerBytes;
        size_t data = at + headerBytes + segments;
        for (size_t i = 0; i < segments && done < 3; i++) {
            if (size - data < table[i]) {
                *reason = "an Ogg page's data cut off";
                return false;
            }
            packets[done].insert(packets[done].end(), bytes + data, bytes + data + table[i]);
            data += table[i];
            if (table[i] < 255)
                done++;
        }
        at = data;
    }
    return true;
}

// The Vorbis comment header. stb_vorbis sizes its copies of the comments from the lengths the
// packet declares without holding them against the packet (a length of 2^32 - 1 wraps to nothing
// and is then written past), so every length and the count are checked against the packet first.
bool commentHeaderFits(const std::vector<unsigned char>& packet, std::string* reason)
{
    // Type 3, "vorbis", the vendor string, the count, then each comment with its length in front.
    size_t left = packet.size();
    const unsigned char* p = packet.data();
    auto take = [&](size_t count) {
        if (left < count)
            return false;
        p += count;
        left -= count;
        return true;
    };
    auto takeString = [&]() {
        if (left < 4)
            return false;
        const size_t length = read32(p);
        return take(4) && take(length);
    };
    bool fits = take(7) && takeString() && left >= 4;
    if (fits) {
        const size_t comments = read32(p);
        take(4);
        for (size_t i = 0; fits && i < comments; i++)
            fits = takeString();
    }
    if (!fits)
        *reason = "a comment header whose lengths run past its end";
    return fits;
}

// The setup header's bits, least significant first; reads past the end give 0 and are noted.
struct SetupBits {
    const std::vector<unsigned char>& packet;
    size_t bit;
    bool past;

    uint32_t read(int count)
    {
        uint32_t value = 0;
        for (int i = 0; i < count; i++, bit++) {
            if (bit >= packet.size() * 8) {
                past = true;
                return 0;
            }
            value |= (uint32_t)(packet[bit >> 3] >> (bit & 7) & 1) << i;
        }
        return value;
    }
};

int bitsFor(uint32_t value)
{
    int bits = 0;
    for (; value != 0; value >>= 1)
        bits++;
    return bits;
}

// The setup header's codebooks. For a codebook of lattice values stb_vorbis takes the lattice's
// side from the entries and dimensions in floating point and converts powers of it to int: with
// many dimensions (or none) the power is past any int. Such a codebook is refused here; any other
// damage is left for stb_vorbis to find, which it does without harm.
bool codebooksFit(const std::vector<unsigned char>& packet, std::string* reason)
{
    SetupBits in = {packet, 7 * 8, false};
    const uint32_t books = in.read(8) + 1;
    for (uint32_t book = 0; book < books && !in.past; book++) {
        const uint32_t sync = 0x564342;
        if (in.read(24) != sync)
            return true;
        const uint32_t dimensions = in.read(16);
        const uint32_t entries = in.read(24);
        if (in.read(1) == 0) {
            const bool sparse = in.read(1) != 0;
            for (uint32_t entry = 0; entry < entries && !in.past; entry++) {
                if (!sparse || in.read(1) != 0)
                    in.read(5);
            }
        } else {
            in.read(5);
            for (uint32_t entry = 0; entry < entries && !in.past;) {
                const uint32_t run = in.read(bitsFor(entries - entry));
                if (run > entries - entry)
                    return true;
                entry += run;
            }
        }
        const uint32_t lookup = in.read(4);
        if (lookup != 1 && lookup != 2)
            continue;
        in.read(32); // the lattice's least value and step
        in.read(32);
        const uint32_t valueBits = in.read(4) + 1;
        in.read(1);
        uint64_t values = (uint64_t)entries * dimensions;
        if (lookup == 1 && entries > 0) {
            const double side = floor(exp((float)log((float)entries) / (float)dimensions));
            if (dimensions == 0 || pow(side + 1.0, dimensions) > 2147483647.0) {
                *reason = "a codebook of " + std::to_string(dimensions) + " dimensions";
                return false;
            }
            values = (uint64_t)side + (pow(side + 1.0, dimensions) <= entries ? 1 : 0);
        }
        if (values * valueBits > packet.size() * 8)
            return true;
        in.bit += (size_t)(values * valueBits);
    }
    return true;
}

} // namespace

VorbisStream* openVorbisStream(const unsigned char* bytes, size_t size, VorbisFormat* format, std::string* reason)
{
    std::vector<unsigned char> headers[3];
    if (!firstPackets(bytes, size, headers, reason) || !commentHeaderFits(headers[1], reason) ||
        !codebooksFit(headers[2], reason)) {
        return nullptr;
    }
    VorbisStream* stream = new (std::nothrow) VorbisStream;
    if (stream == nullptr) {
        *reason = "not enough memory to decode it";
        return nullptr;
    }
    stb_vorbis_alloc alloc = {stream->arena, sizeof stream->arena};
    int error = 0;
    stream->vorbis = stb_vorbis_open_memory(bytes, (int)size, &error, &alloc);
    if (stream->vorbis == nullptr) {
        delete stream;
        *reason = "not an OGG Vorbis stream we can decode (stb_vorbis error " + std::to_string(error) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(stream->vorbis);
    stream->channels = info.channels;
    format->channels = (unsigned int)info.channels;
    format->rate = info.sample_rate;
    format->frames = stb_vorbis_stream_length_in_samples(stream->vorbis);
    stb_vorbis_seek_start(stream->vorbis);
    return stream;
}

void closeVorbisStream(VorbisStream* stream)
{
    if (stream == nullptr)
        return;
    stb_vorbis_close(stream->vorbis);
    delete stream;
}

size_t readVorbisFrames(VorbisStream* stream, short* out, size_t frames)
{
    const size_t blockFrames = 4096;
    const int channels = stream->channels;
    stream->block.resize(blockFrames * channels);
    size_t done = 0;
    while (done < frames) {
        const size_t want = frames - done < blockFrames ? frames - done : blockFrames;
        const int got = stb_vorbis_get_samples_float_interleaved(stream->vorbis, channels, stream->block.data(),
                                                                 (int)want * channels);
        if (got <= 0)
            break;
        for (size_t i = 0; i < (size_t)got * channels; i++)
            out[done * channels + i] = floatSampleToShort(stream->block[i]);
        done += (size_t)got;
    }
    return done;
}

bool rewindVorbisStream(VorbisStream* stream)
{
    return stb_vorbis_seek_start(stream->vorbis) != 0;
}

} // namespace orvane_platform
