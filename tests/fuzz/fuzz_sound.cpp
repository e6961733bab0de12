// Any bytes as a sound file, under both names the audio module reads: the WAV reader's chunk
// checks and OGG Vorbis through the desktop's decoder (libvorbisfile), decoded whole as LoadSound does and streamed
// with a wrap to the start as a looping Music is. CPU only: no audio device is opened.
#include "formats/Allocation.h"
#include "formats/SoundFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetTraceLogLevel(LOG_NONE);
    // The bytes as readFileBytes hands them over: one allocation the decoder then owns.
    auto copy = [&] {
        orvane_platform::Allocated bytes(static_cast<unsigned char*>(orvane_platform::allocate(size, 1, "fuzz")));
        if (size > 0)
            memcpy(bytes.get(), data, size);
        return bytes;
    };
    for (const char* name : {"fuzz.wav", "fuzz.ogg"}) {
        std::string reason;
        Wave wave = orvane_platform::decodeWave(name, copy(), size, &reason);
        UnloadWave(wave);
        orvane_platform::SoundSource* source = orvane_platform::openSoundSource(name, copy(), size, &reason);
        if (source == nullptr)
            continue;
        std::vector<short> block(4096 * orvane_platform::soundSourceChannels(source));
        // To the end, back to the start and one block on, as a loop wraps.
        while (orvane_platform::readSoundFrames(source, block.data(), 4096) == 4096) {
        }
        orvane_platform::rewindSoundSource(source);
        orvane_platform::readSoundFrames(source, block.data(), 4096);
        orvane_platform::closeSoundSource(source);
    }
    return 0;
}
