// OGG Vorbis through libvorbisfile, reading the bytes in memory through its callbacks.
#include "formats/VorbisStream.h"

#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace orvane_platform {

// Decodes Ogg Vorbis held in memory by giving libvorbisfile callbacks that treat the caller's
// bytes as a file. The stream object is both the callbacks' data source and the owner of the
// decoder state, so the two share one read position. Opening records the first link's channels and
// rate, and reading compares each decoded piece with them. The bytes are borrowed and must stay in
// place until the stream is closed.
struct VorbisStream {
    OggVorbis_File file;
    const unsigned char* bytes;
    size_t size;
    size_t at;
    int channels;
    long rate;
};

namespace {

size_t readBytes(void* into, size_t size, size_t count, void* source)
{
    VorbisStream* s = static_cast<VorbisStream*>(source);
    const size_t want = size * count; // libvorbisfile asks in bytes: size is 1
    // The position never passes size, so the subtraction cannot wrap; at the end this gives 0,
    // which libvorbisfile takes as end of file.
    const size_t got = want < s->size - s->at ? want : s->size - s->at;
    memcpy(into, s->bytes + s->at, got);
    s->at += got;
    return size == 0 ? 0 : got / size;
}

int seekBytes(void* source, ogg_int64_t offset, int whence)
{
    VorbisStream* s = static_cast<VorbisStream*>(source);
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? (ogg_int64_t)s->at : (ogg_int64_t)s->size;
    // Compares before adding, so a huge offset cannot overflow. With size 100 and position 40,
    // SEEK_CUR accepts -40 to 60; landing on 100 is allowed and the next read returns 0.
    if (offset < -base || offset > (ogg_int64_t)s->size - base)
        return -1;
    s->at = (size_t)(base + offset);
    return 0;
}

long tellBytes(void* source)
{
    return (long)static_cast<VorbisStream*>(source)->at;
}

const char* openFailure(int error)
{
    switch (error) {
    case OV_ENOTVORBIS: return "no Vorbis stream in the Ogg pages";
    case OV_EVERSION: return "a Vorbis version we cannot decode";
    case OV_EBADHEADER: return "damaged Vorbis headers";
    default: return "not an OGG Vorbis stream we can decode";
    }
}

} // namespace

VorbisStream* openVorbisStream(const unsigned char* bytes, size_t size, VorbisFormat* format, std::string* reason)
{
    VorbisStream* stream = new (std::nothrow) VorbisStream{};
    if (stream == nullptr) {
        *reason = "not enough memory to decode it";
        return nullptr;
    }
    stream->bytes = bytes;
    stream->size = size;
    // No close callback, because the bytes belong to the caller.
    const ov_callbacks callbacks = {readBytes, seekBytes, nullptr, tellBytes};
    const int error = ov_open_callbacks(stream, &stream->file, nullptr, 0, callbacks);
    if (error != 0) {
        // A failed open leaves nothing to clear.
        delete stream;
        *reason = openFailure(error);
        return nullptr;
    }
    const vorbis_info* info = ov_info(&stream->file, 0);
    stream->channels = info->channels;
    stream->rate = info->rate;
    // Link -1 totals every chained part; an error comes back negative and is reported as 0 frames.
    const ogg_int64_t total = ov_pcm_total(&stream->file, -1);
    format->channels = info->channels > 0 ? (unsigned int)info->channels : 0;
    format->rate = info->rate > 0 && info->rate <= 0x7FFFFFFF ? (unsigned int)info->rate : 0;
    format->frames = total > 0 ? (size_t)total : 0;
    return stream;
}

void closeVorbisStream(VorbisStream* stream)
{
    if (stream == nullptr)
        return;
    ov_clear(&stream->file);
    delete stream;
}

size_t readVorbisFrames(VorbisStream* stream, short* out, size_t frames)
{
    const size_t frameBytes = sizeof(short) * (size_t)stream->channels;
    char* into = reinterpret_cast<char*>(out);
    size_t done = 0;
    while (done < frames) {
        // ov_read takes an int length and may return less than asked, so requests are capped at
        // 65536 bytes and the loop goes on.
        const size_t want = (frames - done) * frameBytes < 65536 ? (frames - done) * frameBytes : 65536;
        int link = 0;
        const long got = ov_read(&stream->file, into + done * frameBytes, (int)want, 0, 2, 1, &link);
        // A gap in the pages (OV_HOLE) is stepped over; the end or any other failure ends the data.
        if (got == OV_HOLE)
            continue;
        if (got <= 0)
            break;
        // A chained stream's later part in another format is not ours to play.
        const vorbis_info* info = ov_info(&stream->file, link);
        if (info == nullptr || info->channels != stream->channels || info->rate != stream->rate)
            break;
        // For stereo a frame is 4 bytes, so 4096 bytes add 1024 frames.
        done += (size_t)got / frameBytes;
    }
    return done;
}

bool rewindVorbisStream(VorbisStream* stream)
{
    return ov_raw_seek(&stream->file, 0) == 0;
}

} // namespace orvane_platform
