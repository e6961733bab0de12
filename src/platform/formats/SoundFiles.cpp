// Sound files read from memory: WAV by our own reader, OGG Vorbis by the back end's decoder
// (VorbisStream.h). Every size and count in a file is checked against the bytes that are really
// there before anything is allocated, and a Vorbis stream's channels and rate before it plays.
#include "formats/SoundFiles.h"
#include "formats/VorbisStream.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace orvane_platform {
namespace {

// Rates below this are not sound a player can hear as meant; above it, no file of ours.
const unsigned int lowestRate = 4000;
const unsigned int highestRate = 192000;

enum class Container { wav, ogg };

unsigned int read16(const unsigned char* p)
{
    return (unsigned int)p[0] | (unsigned int)p[1] << 8;
}
unsigned int read32(const unsigned char* p)
{
    return read16(p) | read16(p + 2) << 16;
}

bool sensibleFormat(unsigned int channels, unsigned int rate, std::string* reason)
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
bool readWavFormat(const unsigned char* p, size_t size, WavData* wav, std::string* reason)
{
    if (size < 16) {
        *reason = "a format chunk of " + std::to_string(size) + " bytes";
        return false;
    }
    unsigned int tag = read16(p);
    const unsigned int extensible = 0xFFFE;
    if (tag == extensible && size >= 26)
        tag = read16(p + 24);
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
    if (!sensibleFormat(wav->channels, wav->rate, reason))
        return false;
    if (blockAlign != wav->channels * wav->bits / 8) {
        *reason = "frames of " + std::to_string(blockAlign) + " bytes";
        return false;
    }
    return true;
}

bool parseWav(const unsigned char* bytes, size_t size, WavData* wav, std::string* reason)
{
    if (size < 12 || memcmp(bytes, "RIFF", 4) != 0 || memcmp(bytes + 8, "WAVE", 4) != 0) {
        *reason = "not a RIFF WAVE file";
        return false;
    }
    bool haveFormat = false;
    size_t at = 12;
    while (size - at >= 8) {
        const unsigned char* chunk = bytes + at;
        const size_t length = read32(chunk + 4);
        const size_t room = size - at - 8;
        if (memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat)
                break;
            if (length > room) {
                *reason =
                    "declares " + std::to_string(length) + " bytes of samples, the file holds " + std::to_string(room);
                return false;
            }
            wav->offset = at + 8;
            wav->frames = length / (wav->channels * wav->bits / 8);
            return true;
        }
        if (length > room)
            break;
        if (memcmp(chunk, "fmt ", 4) == 0) {
            if (!readWavFormat(chunk + 8, length, wav, reason))
                return false;
            haveFormat = true;
        }
        // Chunks are padded to an even length.
        at += 8 + length + (length & 1);
        if (at > size)
            break;
    }
    *reason = haveFormat ? "no sample data" : "no format chunk before the samples";
    return false;
}

// What an Ogg stream lacks at its end, or "" when its last page is whole and closes the stream
// with a sample count. A cut download or a full disk leaves a page cut off or no last page at all;
// the decoder then plays what comes before, and the player hears why it stops where it does.
std::string oggEndingFault(const unsigned char* bytes, size_t size)
{
    const size_t headerBytes = 27;
    size_t at = 0;
    int lastFlags = 0;
    long long lastGranule = 0;
    while (size - at >= headerBytes && memcmp(bytes + at, "OggS", 4) == 0) {
        const size_t segments = bytes[at + 26];
        if (size - at - headerBytes < segments)
            break;
        size_t body = 0;
        for (size_t i = 0; i < segments; i++)
            body += bytes[at + headerBytes + i];
        if (size - at - headerBytes - segments < body)
            break;
        lastFlags = bytes[at + 5];
        lastGranule =
            (long long)((unsigned long long)read32(bytes + at + 6) | (unsigned long long)read32(bytes + at + 10) << 32);
        at += headerBytes + segments + body;
    }
    // Bytes after the last page that are no page at all (a tag some tool appended) are left alone.
    if (size - at >= 4 && memcmp(bytes + at, "OggS", 4) == 0)
        return "its last page is cut off";
    const int endOfStream = 4;
    if ((lastFlags & endOfStream) == 0)
        return "it has no last page";
    if (lastGranule == -1)
        return "its last page gives no sample count";
    return "";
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
    VorbisStream* vorbis;
};

namespace {

// Frames an OGG decodes to, from its start; the stream is left at its start again.
size_t countFrames(SoundSource* source)
{
    std::vector<short> block(4096 * source->channels);
    size_t frames = 0;
    for (size_t got = 1; got > 0;) {
        got = readVorbisFrames(source->vorbis, block.data(), 4096);
        frames += got;
    }
    rewindVorbisStream(source->vorbis);
    return frames;
}

} // namespace

SoundSource* openSoundSource(const char* fileName, Allocated bytes, size_t size, std::string* reason)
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
    std::unique_ptr<SoundSource> source(new (std::nothrow) SoundSource{});
    if (source == nullptr) {
        *reason = "not enough memory to decode it";
        return nullptr;
    }
    source->bytes = std::move(bytes);
    source->size = size;
    const unsigned char* data = source->bytes.get();
    if (wav) {
        source->container = Container::wav;
        if (!parseWav(data, size, &source->wav, reason))
            return nullptr;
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
    VorbisFormat format = {};
    source->vorbis = openVorbisStream(data, size, &format, reason);
    if (source->vorbis == nullptr)
        return nullptr;
    source->channels = format.channels;
    source->rate = format.rate;
    source->frames = format.frames;
    if (!sensibleFormat(source->channels, source->rate, reason)) {
        closeSoundSource(source.release());
        return nullptr;
    }
    const std::string fault = oggEndingFault(data, size);
    // Only what decodes counts once the end is damaged: its count is what plays before each loop.
    if (!fault.empty() || source->frames == 0)
        source->frames = countFrames(source.get());
    if (source->frames == 0) {
        *reason = "no samples";
        closeSoundSource(source.release());
        return nullptr;
    }
    if (!fault.empty()) {
        TraceLog(LOG_WARNING, "SOUND: [%s] Ends early (%s): the %.1f s before that are played", fileName, fault.c_str(),
                 (double)source->frames / source->rate);
    }
    return source.release();
}

void closeSoundSource(SoundSource* source)
{
    if (source == nullptr)
        return;
    closeVorbisStream(source->vorbis);
    delete source;
}

unsigned int soundSourceRate(const SoundSource* source)
{
    return source->rate;
}
unsigned int soundSourceChannels(const SoundSource* source)
{
    return source->channels;
}
size_t soundSourceFrames(const SoundSource* source)
{
    return source->frames;
}

size_t readSoundFrames(SoundSource* source, short* out, size_t frames)
{
    if (source->container == Container::ogg)
        return readVorbisFrames(source->vorbis, out, frames);
    const WavData& wav = source->wav;
    const size_t count = frames < wav.frames - source->position ? frames : wav.frames - source->position;
    const size_t samples = count * wav.channels;
    const unsigned char* p = source->bytes.get() + wav.offset + source->position * wav.channels * (wav.bits / 8);
    for (size_t i = 0; i < samples; i++) {
        switch (wav.bits) {
        case 8: out[i] = (short)(((int)p[i] - 128) << 8); break;
        case 16: out[i] = (short)read16(p + 2 * i); break;
        default: {
            float v;
            memcpy(&v, p + 4 * i, 4);
            out[i] = floatSampleToShort(v);
            break;
        }
        }
    }
    source->position += count;
    return count;
}

void rewindSoundSource(SoundSource* source)
{
    if (source->container == Container::ogg) {
        rewindVorbisStream(source->vorbis);
    } else {
        source->position = 0;
    }
}

Wave decodeWave(const char* fileName, Allocated bytes, size_t size, std::string* reason)
{
    SoundSource* source = openSoundSource(fileName, std::move(bytes), size, reason);
    if (source == nullptr)
        return Wave{};
    const size_t channels = source->channels;
    std::vector<short> samples;
    size_t frames = 0;
    const size_t step = 16384;
    // An OGG's length is only what its last page claims, so the buffer grows with what decodes.
    bool memoryLeft = true;
    while (frames < maxSoundFrames) {
        try {
            samples.resize((frames + step) * channels);
        } catch (const std::bad_alloc&) {
            memoryLeft = false;
            break;
        }
        const size_t got = readSoundFrames(source, samples.data() + frames * channels, step);
        frames += got;
        if (got < step)
            break;
    }
    const bool tooLong = frames >= maxSoundFrames;
    Wave wave = {(unsigned int)(frames * channels), source->rate, 16, source->channels, nullptr};
    closeSoundSource(source);
    if (memoryLeft && !tooLong && frames > 0)
        wave.data = malloc(frames * channels * sizeof(short));
    if (wave.data == nullptr) {
        if (tooLong) {
            *reason = "longer than " + std::to_string(maxSoundFrames) + " frames";
        } else if (frames == 0 && memoryLeft) {
            *reason = "no samples";
        } else {
            *reason = "not enough memory to decode it";
        }
        return Wave{};
    }
    memcpy(wave.data, samples.data(), frames * channels * sizeof(short));
    return wave;
}

} // namespace orvane_platform

void UnloadWave(Wave wave)
{
    free(wave.data);
}
