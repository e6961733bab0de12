// Sound files read from memory: WAV by our own reader, OGG Vorbis by stb_vorbis. Every size
// and count in a file is checked against the bytes that are really there before anything is
// allocated, and stb_vorbis works inside one fixed arena, so no file can ask for more.
#define STB_VORBIS_HEADER_ONLY
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include "formats/SoundFiles.h"

#include <stb/stb_vorbis.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>
#include <string>

namespace orvane_platform {
namespace {

// Rates below this are not sound a player can hear as meant; above it, no file of ours.
const unsigned int lowestRate = 4000;
const unsigned int highestRate = 192000;
// Room for stb_vorbis's tables and work buffers for the stereo files any encoder writes.
const int vorbisArenaBytes = 1 << 20;

enum class Container { wav, ogg };

unsigned int read16(const unsigned char *p) { return (unsigned int)p[0] | (unsigned int)p[1] << 8; }
unsigned int read32(const unsigned char *p) { return read16(p) | read16(p + 2) << 16; }

bool sensibleFormat(unsigned int channels, unsigned int rate, std::string *reason)
{
    if (channels < 1 || channels > 2) {
        *reason = std::to_string(channels) + " channels (one or two are played)";
        return false;
    }
    if (rate < lowestRate || rate > highestRate) {
        *reason = "a rate of " + std::to_string(rate) + " Hz";
        return false;
    }
    return true;
}

struct WavData {
    unsigned int channels = 0;
    unsigned int rate = 0;
    unsigned int bits = 0;
    bool isFloat = false;
    size_t offset = 0; // of the first sample in the file
    size_t frames = 0;
};

// The "fmt " chunk; the data chunk's frames follow from its size.
bool readWavFormat(const unsigned char *p, size_t size, WavData *wav, std::string *reason)
{
    if (size < 16) {
        *reason = "a format chunk of " + std::to_string(size) + " bytes";
        return false;
    }
    unsigned int tag = read16(p);
    const unsigned int extensible = 0xFFFE;
    if (tag == extensible && size >= 26) tag = read16(p + 24);
    wav->channels = read16(p + 2);
    wav->rate = read32(p + 4);
    wav->bits = read16(p + 14);
    const unsigned int blockAlign = read16(p + 12);
    wav->isFloat = tag == 3;
    const bool pcm = tag == 1 && (wav->bits == 8 || wav->bits == 16);
    if (!pcm && !(wav->isFloat && wav->bits == 32)) {
        *reason = "sample format " + std::to_string(tag) + " with " + std::to_string(wav->bits) +
                  " bits (8- and 16-bit PCM and 32-bit float are read)";
        return false;
    }
    if (!sensibleFormat(wav->channels, wav->rate, reason)) return false;
    if (blockAlign != wav->channels * wav->bits / 8) {
        *reason = "frames of " + std::to_string(blockAlign) + " bytes";
        return false;
    }
    return true;
}

bool parseWav(const unsigned char *bytes, size_t size, WavData *wav, std::string *reason)
{
    if (size < 12 || memcmp(bytes, "RIFF", 4) != 0 || memcmp(bytes + 8, "WAVE", 4) != 0) {
        *reason = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    size_t at = 12;
    while (size - at >= 8) {
        const unsigned char *chunk = bytes + at;
        const size_t length = read32(chunk + 4);
        const size_t room = size - at - 8;
        if (memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) break;
            if (length > room) {
                *reason = "declares " + std::to_string(length) + " bytes of samples, the file holds " +
                          std::to_string(room);
                return false;
            }
            wav->offset = at + 8;
            wav->frames = length / (wav->channels * wav->bits / 8);
            return true;
        }
        if (length > room) break;
        if (memcmp(chunk, "fmt ", 4) == 0) {
            if (!readWavFormat(chunk + 8, length, wav, reason)) return false;
            haveFormat = true;
        }
        // Chunks are padded to an even length.
        at += 8 + length + (length & 1);
        if (at > size) break;
    }
    *reason = haveFormat ? "no sample data" : "no format chunk before the samples";
    return false;
}

// The Vorbis comment header, the stream's second packet, reassembled from the Ogg pages that carry
// it. stb_vorbis sizes its copies of the comments from the lengths the packet declares without
// holding them against the packet (a length of 2^32 - 1 wraps to nothing and is then written past),
// so every length and the count are checked here, against the bytes really in the packet, first.
bool commentHeaderFits(const unsigned char *bytes, size_t size, std::string *reason)
{
    std::vector<unsigned char> packet;
    int packetsDone = 0;
    size_t at = 0;
    while (packetsDone < 2) {
        const size_t headerBytes = 27;
        if (size - at < headerBytes || memcmp(bytes + at, "OggS", 4) != 0) {
            *reason = "an Ogg page cut off or missing before the comment header's end";
            return false;
        }
        const size_t segments = bytes[at + 26];
        if (size - at - headerBytes < segments) {
            *reason = "an Ogg page's segment table cut off";
            return false;
        }
        const unsigned char *table = bytes + at + headerBytes;
        size_t data = at + headerBytes + segments;
        for (size_t i = 0; i < segments && packetsDone < 2; i++) {
            if (size - data < table[i]) {
                *reason = "an Ogg page's data cut off";
                return false;
            }
            if (packetsDone == 1) packet.insert(packet.end(), bytes + data, bytes + data + table[i]);
            data += table[i];
            if (table[i] < 255) packetsDone++;
        }
        at = data;
    }
    // Type 3, "vorbis", the vendor string, the count, then each comment with its length in front.
    size_t left = packet.size();
    const unsigned char *p = packet.data();
    auto take = [&](size_t count) {
        if (left < count) return false;
        p += count;
        left -= count;
        return true;
    };
    auto takeString = [&]() {
        if (left < 4) return false;
        const size_t length = read32(p);
        return take(4) && take(length);
    };
    bool fits = take(7) && takeString() && left >= 4;
    if (fits) {
        const size_t comments = read32(p);
        take(4);
        for (size_t i = 0; fits && i < comments; i++) fits = takeString();
    }
    if (!fits) *reason = "a comment header whose lengths run past its end";
    return fits;
}

short toShort(float v)
{
    if (!(v > -1.0f)) return -32768; // also NaN
    if (v >= 1.0f) return 32767;
    return (short)(v * 32767.0f);
}

} // namespace

struct SoundSource {
    Container container;
    Allocated bytes;
    size_t size;
    unsigned int channels;
    unsigned int rate;
    size_t frames;
    // WAV
    WavData wav;
    size_t position;
    // OGG
    stb_vorbis *vorbis;
    std::unique_ptr<char[]> arena;
};

SoundSource *openSoundSource(const char *fileName, Allocated bytes, size_t size, std::string *reason)
{
    const bool wav = IsFileExtension(fileName, ".wav");
    if (!wav && !IsFileExtension(fileName, ".ogg")) {
        *reason = "not a .wav or .ogg file";
        return nullptr;
    }
    if (size > maxSoundFileBytes) {
        *reason = "larger than " + std::to_string(maxSoundFileBytes >> 20) + " MB";
        return nullptr;
    }
    std::unique_ptr<SoundSource> source(new SoundSource{});
    source->bytes = std::move(bytes);
    source->size = size;
    const unsigned char *data = source->bytes.get();
    if (wav) {
        source->container = Container::wav;
        if (!parseWav(data, size, &source->wav, reason)) return nullptr;
        source->channels = source->wav.channels;
        source->rate = source->wav.rate;
        source->frames = source->wav.frames;
        if (source->frames == 0) {
            *reason = "no samples";
            return nullptr;
        }
        return source.release();
    }
    source->container = Container::ogg;
    if (!commentHeaderFits(data, size, reason)) return nullptr;
    source->arena.reset(new char[vorbisArenaBytes]);
    stb_vorbis_alloc alloc = { source->arena.get(), vorbisArenaBytes };
    int error = 0;
    source->vorbis = stb_vorbis_open_memory(data, (int)size, &error, &alloc);
    if (source->vorbis == nullptr) {
        *reason = "not an OGG Vorbis stream we can decode (stb_vorbis error " + std::to_string(error) + ")";
        return nullptr;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(source->vorbis);
    source->channels = (unsigned int)info.channels;
    source->rate = info.sample_rate;
    source->frames = stb_vorbis_stream_length_in_samples(source->vorbis);
    if (!sensibleFormat(source->channels, source->rate, reason)) {
        closeSoundSource(source.release());
        return nullptr;
    }
    if (source->frames == 0) {
        *reason = "no samples";
        closeSoundSource(source.release());
        return nullptr;
    }
    stb_vorbis_seek_start(source->vorbis);
    return source.release();
}

void closeSoundSource(SoundSource *source)
{
    if (source == nullptr) return;
    if (source->vorbis != nullptr) stb_vorbis_close(source->vorbis);
    delete source;
}

unsigned int soundSourceRate(const SoundSource *source) { return source->rate; }
unsigned int soundSourceChannels(const SoundSource *source) { return source->channels; }
size_t soundSourceFrames(const SoundSource *source) { return source->frames; }

size_t readSoundFrames(SoundSource *source, short *out, size_t frames)
{
    if (source->container == Container::ogg) {
        size_t done = 0;
        const int channels = (int)source->channels;
        while (done < frames) {
            const size_t want = frames - done < 4096 ? frames - done : 4096;
            const int got = stb_vorbis_get_samples_short_interleaved(source->vorbis, channels, out + done * channels,
                                                                     (int)want * channels);
            if (got <= 0) break;
            done += (size_t)got;
        }
        return done;
    }
    const WavData &wav = source->wav;
    const size_t count = frames < wav.frames - source->position ? frames : wav.frames - source->position;
    const size_t samples = count * wav.channels;
    const unsigned char *p = source->bytes.get() + wav.offset + source->position * wav.channels * (wav.bits / 8);
    for (size_t i = 0; i < samples; i++) {
        switch (wav.bits) {
        case 8: out[i] = (short)(((int)p[i] - 128) << 8); break;
        case 16: out[i] = (short)read16(p + 2 * i); break;
        default: {
            float v;
            memcpy(&v, p + 4 * i, 4);
            out[i] = toShort(v);
            break;
        }
        }
    }
    source->position += count;
    return count;
}

void rewindSoundSource(SoundSource *source)
{
    if (source->container == Container::ogg) {
        stb_vorbis_seek_start(source->vorbis);
    } else {
        source->position = 0;
    }
}

Wave decodeWave(const char *fileName, Allocated bytes, size_t size, std::string *reason)
{
    SoundSource *source = openSoundSource(fileName, std::move(bytes), size, reason);
    if (source == nullptr) return Wave{};
    const size_t channels = source->channels;
    std::vector<short> samples;
    size_t frames = 0;
    const size_t step = 16384;
    // An OGG's length is only what its last page claims, so the buffer grows with what decodes.
    while (frames < maxSoundFrames) {
        samples.resize((frames + step) * channels);
        const size_t got = readSoundFrames(source, samples.data() + frames * channels, step);
        frames += got;
        if (got < step) break;
    }
    const bool tooLong = frames >= maxSoundFrames;
    Wave wave = { (unsigned int)(frames * channels), source->rate, 16, source->channels, nullptr };
    closeSoundSource(source);
    if (tooLong || frames == 0) {
        *reason = tooLong ? "longer than " + std::to_string(maxSoundFrames) + " frames" : "no samples";
        return Wave{};
    }
    wave.data = malloc(frames * channels * sizeof(short));
    memcpy(wave.data, samples.data(), frames * channels * sizeof(short));
    return wave;
}

} // namespace orvane_platform

void UnloadWave(Wave wave) { free(wave.data); }
