// An OGG Vorbis stream decoded from bytes in memory, as interleaved 16-bit frames. The desktop
// decodes with libvorbisfile (formats/desktop/VorbisStreamVorbisfile.cpp): a player's own files can sit in the art
// folder there, and libvorbis is built for hostile input. The browser, which only ever reads the
// page's own bundle, decodes with stb_vorbis (formats/web/VorbisStreamStb.cpp). SoundFiles.cpp checks the
// format and the Ogg pages' ending in front of either.
#ifndef ORVANE_VORBIS_STREAM_H
#define ORVANE_VORBIS_STREAM_H

#include "PlatformOnly.h"

#include <cstddef>
#include <string>

namespace orvane_platform {

struct VorbisStream;

struct VorbisFormat {
    unsigned int channels;
    unsigned int rate;
    size_t frames; // as the stream's last complete page says; 0 when it says nothing usable
};

// The stream in the size bytes, which must outlive it; nullptr and *reason when it does not open.
VorbisStream* openVorbisStream(const unsigned char* bytes, size_t size, VorbisFormat* format, std::string* reason);
void closeVorbisStream(VorbisStream* stream);
// Up to `frames` frames of the format's channels into out; fewer only where the data ends or breaks.
size_t readVorbisFrames(VorbisStream* stream, short* out, size_t frames);
// Back to the first frame; false when the stream cannot go back there.
bool rewindVorbisStream(VorbisStream* stream);

// A float sample in [-1, 1] as a 16-bit one; out-of-range values and NaN clamp to the ends.
inline short floatSampleToShort(float v)
{
    if (!(v > -1.0f))
        return -32768; // also NaN
    if (v >= 1.0f)
        return 32767;
    return (short)(v * 32767.0f);
}

} // namespace orvane_platform

#endif
