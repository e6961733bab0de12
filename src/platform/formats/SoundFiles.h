// WAV and OGG Vorbis files decoded to 16-bit frames, without an audio device (SoundFiles.cpp).
#ifndef ORVANE_FORMATS_SOUND_FILES_H
#define ORVANE_FORMATS_SOUND_FILES_H

#include "PlatformOnly.h"
#include "formats/Allocation.h"
#include "raylib.h"

#include <cstddef>
#include <string>

namespace orvane_platform {

// Largest sound file read whole; our longest music loop is a small part of it.
const size_t maxSoundFileBytes = 32u << 20;
// Most frames decoded into memory for one Sound: a little over a minute and a half.
const size_t maxSoundFrames = 1u << 22;

// A WAV or OGG Vorbis file held in memory, read as interleaved 16-bit frames
// from its start; one or two channels at a rate the ear can use.
struct SoundSource;
// The file's format by its name's extension; nullptr and *reason when the
// `size` bytes are not a sound we can read. The source keeps the bytes.
SoundSource* openSoundSource(const char* fileName, Allocated bytes, size_t size, std::string* reason);
void closeSoundSource(SoundSource* source);
unsigned int soundSourceRate(const SoundSource* source);
unsigned int soundSourceChannels(const SoundSource* source);
// Frames the file says it holds (an OGG's may be wrong; reads stop where the data does).
size_t soundSourceFrames(const SoundSource* source);
// Up to `frames` frames into out; fewer only at the end of the data.
size_t readSoundFrames(SoundSource* source, short* out, size_t frames);
void rewindSoundSource(SoundSource* source);
// A whole file decoded: a 16-bit Wave (data from malloc), or no data and *reason.
Wave decodeWave(const char* fileName, Allocated bytes, size_t size, std::string* reason);

} // namespace orvane_platform

#endif
