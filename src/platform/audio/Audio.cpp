// The audio module over OpenAL (OpenAL Soft on the desktop, Emscripten's over WebAudio in the
// browser). A Sound is one OpenAL source with one buffer; a Music is a source fed from a queue of
// buffers that UpdateMusicStream refills, wrapping to the file's start inside a buffer so a loop
// has no gap. Without a device everything still loads and plays silently; in the browser the
// device opens on the player's first gesture and the loaded sounds and music join it then.
#include "backend/Audio.h"
#include "formats/Allocation.h"
#include "formats/FileReading.h"
#include "formats/SoundFiles.h"
#include "platform_testing.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

struct rAudioBuffer {
    bool music;
    ALuint source;
    // Sound: the one buffer; Music: the stream's queue.
    ALuint buffers[3];
    // Sound: the samples, kept for a device that opens later or again.
    std::vector<short> samples;
    unsigned int rate;
    unsigned int channels;
    // Music
    orvane_platform::SoundSource* decoder;
    bool playing;
    bool paused;
    bool finished;      // the last loop is decoded
    unsigned int loops; // times the decoder wrapped
    size_t framesDone;  // frames of buffers the device finished
    float volume;
    float pitch;
};

namespace orvane_platform {
namespace {

// 4,096 frames per buffer: three of them keep ~0.28 s queued at 44.1 kHz, past any frame stall.
const size_t streamFrames = 4096;
const int streamBuffers = 3;
const unsigned int deviceRate = 44100;

struct AudioState {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool requested = false; // InitAudioDevice called and not closed
    bool lost = false;
    bool unplugged = false; // test hook: the next check finds the device gone
    ALint resampler = -1;   // the sources' resampler, -1: the implementation's own
    float masterVolume = 1.0f;
    std::vector<rAudioBuffer*> buffers; // every loaded Sound and Music
};

AudioState audio;

bool deviceLive()
{
    return audio.context != nullptr && !audio.lost;
}

ALenum alFormat(unsigned int channels)
{
    return channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
}

void applyGainAndPitch(const rAudioBuffer* buffer)
{
    alSourcef(buffer->source, AL_GAIN, buffer->volume);
    alSourcef(buffer->source, AL_PITCH, buffer->pitch);
}

// AL_SOFT_source_resampler's names, from OpenAL Soft's alext.h, which the browser's OpenAL lacks.
const ALenum numResamplersSoft = 0x1210;   // AL_NUM_RESAMPLERS_SOFT
const ALenum sourceResamplerSoft = 0x1212; // AL_SOURCE_RESAMPLER_SOFT

// OpenAL Soft resamples linearly by default, which leaves mirror images of a 22,050 or 11,025 Hz
// sound above its band at the device's rate (and of any sound played at another pitch). Its last
// resampler, the longest band-limited sinc, removes them for little work at our few voices.
// Without the extension (the browser's OpenAL) the implementation resamples as it does.
ALint bestResampler()
{
    if (!alIsExtensionPresent("AL_SOFT_source_resampler"))
        return -1;
    return alGetInteger(numResamplersSoft) - 1;
}

// Gives a buffer its OpenAL objects once the device is there.
void attach(rAudioBuffer* buffer)
{
    alGenSources(1, &buffer->source);
    if (audio.resampler >= 0)
        alSourcei(buffer->source, sourceResamplerSoft, audio.resampler);
    applyGainAndPitch(buffer);
    if (buffer->music) {
        alGenBuffers(streamBuffers, buffer->buffers);
        return;
    }
    alGenBuffers(1, buffer->buffers);
    alBufferData(buffer->buffers[0], alFormat(buffer->channels), buffer->samples.data(),
                 (ALsizei)(buffer->samples.size() * sizeof(short)), (ALsizei)buffer->rate);
    alSourcei(buffer->source, AL_BUFFER, (ALint)buffer->buffers[0]);
}

void detach(rAudioBuffer* buffer)
{
    if (buffer->source == 0)
        return;
    alSourceStop(buffer->source);
    alSourcei(buffer->source, AL_BUFFER, 0);
    alDeleteSources(1, &buffer->source);
    alDeleteBuffers(buffer->music ? streamBuffers : 1, buffer->buffers);
    buffer->source = 0;
}

// Fills one stream buffer from the decoder, wrapping at the end while loops remain.
bool fillStreamBuffer(rAudioBuffer* music, ALuint alBuffer, unsigned int loopCount)
{
    if (music->finished)
        return false;
    std::vector<short> block(streamFrames * music->channels);
    size_t frames = 0;
    while (frames < streamFrames) {
        const size_t got =
            readSoundFrames(music->decoder, block.data() + frames * music->channels, streamFrames - frames);
        frames += got;
        if (frames == streamFrames)
            break;
        // At the end: a stream that yields nothing right after a wrap is damaged, so it ends too.
        music->loops++;
        if ((loopCount != 0 && music->loops >= loopCount) || got == 0) {
            music->finished = true;
            break;
        }
        rewindSoundSource(music->decoder);
    }
    if (frames == 0)
        return false;
    alBufferData(alBuffer, alFormat(music->channels), block.data(), (ALsizei)(frames * music->channels * sizeof(short)),
                 (ALsizei)music->rate);
    alSourceQueueBuffers(music->source, 1, &alBuffer);
    return true;
}

void startStream(rAudioBuffer* music, unsigned int loopCount)
{
    for (int i = 0; i < streamBuffers; i++) {
        if (!fillStreamBuffer(music, music->buffers[i], loopCount))
            break;
    }
    alSourcePlay(music->source);
}

void rewindStream(rAudioBuffer* music)
{
    if (music->source != 0) {
        alSourceStop(music->source);
        alSourcei(music->source, AL_BUFFER, 0);
    }
    rewindSoundSource(music->decoder);
    music->finished = false;
    music->loops = 0;
    music->framesDone = 0;
}

void openDevice()
{
    if (!audio.requested || audio.context != nullptr)
        return;
    audio.device = alcOpenDevice(nullptr);
    if (audio.device != nullptr) {
        audio.context = alcCreateContext(audio.device, nullptr);
        if (audio.context == nullptr || alcMakeContextCurrent(audio.context) == ALC_FALSE) {
            if (audio.context != nullptr)
                alcDestroyContext(audio.context);
            audio.context = nullptr;
            alcCloseDevice(audio.device);
            audio.device = nullptr;
        }
    }
    if (audio.context == nullptr) {
        TraceLog(LOG_WARNING, "AUDIO: No audio device could be opened: the game plays on without sound");
        return;
    }
    TraceLog(LOG_INFO, "AUDIO: Device initialized successfully");
    TraceLog(LOG_INFO, "AUDIO: Device name: %s", alcGetString(audio.device, ALC_DEVICE_SPECIFIER));
    alListenerf(AL_GAIN, audio.masterVolume);
    audio.resampler = bestResampler();
    for (rAudioBuffer* buffer : audio.buffers)
        attach(buffer);
    // Music that was asked to play before the device was there starts now.
    for (rAudioBuffer* buffer : audio.buffers) {
        if (buffer->music && buffer->playing && !buffer->paused)
            startStream(buffer, 0);
    }
    onAudioDeviceOpened(audio.device);
}

// Checked once a frame through UpdateMusicStream: a device that went away is said once.
void noticeLostDevice()
{
    if (!deviceLive() || (!audio.unplugged && audioDeviceConnected(audio.device)))
        return;
    audio.lost = true;
    TraceLog(LOG_WARNING, "AUDIO: The audio device went away: the game plays on without sound");
}

rAudioBuffer* newBuffer(bool music, unsigned int rate, unsigned int channels)
{
    rAudioBuffer* buffer = new rAudioBuffer{};
    buffer->music = music;
    buffer->rate = rate;
    buffer->channels = channels;
    buffer->volume = 1.0f;
    buffer->pitch = 1.0f;
    audio.buffers.push_back(buffer);
    return buffer;
}

void deleteBuffer(rAudioBuffer* buffer)
{
    if (buffer == nullptr)
        return;
    if (audio.context != nullptr)
        detach(buffer);
    closeSoundSource(buffer->decoder);
    audio.buffers.erase(std::remove(audio.buffers.begin(), audio.buffers.end(), buffer), audio.buffers.end());
    delete buffer;
}

bool playable(const rAudioBuffer* buffer)
{
    return buffer != nullptr && deviceLive();
}

// Frames in the device's format: 44.1 kHz stereo, as raylib counts a Sound's and a Music's samples.
unsigned int deviceSamples(size_t frames, unsigned int rate)
{
    return (unsigned int)std::min<unsigned long long>((unsigned long long)frames * deviceRate / rate * 2, 0xFFFFFFFFu);
}

AudioStream deviceStream(rAudioBuffer* buffer)
{
    return AudioStream{deviceRate, 32, 2, buffer};
}

bool readSoundFile(const char* fileName, Allocated* bytes, size_t* size)
{
    std::string reason;
    if (!readFileBytes(fileName, maxSoundFileBytes, bytes, size, &reason)) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to open sound file: %s", fileName, reason.c_str());
        return false;
    }
    return true;
}

} // namespace

} // namespace orvane_platform

namespace platform_testing {

void loseAudioDevice()
{
    orvane_platform::audio.unplugged = true;
}

} // namespace platform_testing

using namespace orvane_platform;

void InitAudioDevice(void)
{
    if (audio.requested)
        return;
    audio.requested = true;
    audio.lost = false;
    requestAudioDevice(openDevice);
}

void CloseAudioDevice(void)
{
    if (!audio.requested)
        return;
    if (audio.context != nullptr) {
        for (rAudioBuffer* buffer : audio.buffers)
            detach(buffer);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(audio.context);
        alcCloseDevice(audio.device);
        onAudioDeviceClosed();
    }
    audio.context = nullptr;
    audio.device = nullptr;
    audio.requested = false;
    audio.lost = false;
    audio.unplugged = false;
}

bool IsAudioDeviceReady(void)
{
    return deviceLive();
}

void SetMasterVolume(float volume)
{
    audio.masterVolume = volume;
    if (deviceLive())
        alListenerf(AL_GAIN, volume);
    onMasterVolume(volume);
}

Wave LoadWave(const char* fileName)
{
    Allocated bytes;
    size_t size = 0;
    if (!readSoundFile(fileName, &bytes, &size))
        return Wave{};
    std::string reason;
    Wave wave = decodeWave(fileName, std::move(bytes), size, &reason);
    if (wave.data == nullptr)
        TraceLog(LOG_WARNING, "WAVE: [%s] Failed to load sound: %s", fileName, reason.c_str());
    return wave;
}

Sound LoadSound(const char* fileName)
{
    Wave wave = LoadWave(fileName);
    Sound sound = LoadSoundFromWave(wave);
    UnloadWave(wave);
    return sound;
}

Sound LoadSoundFromWave(Wave wave)
{
    const bool sizeKnown = wave.sampleSize == 8 || wave.sampleSize == 16 || wave.sampleSize == 32;
    if (wave.data == nullptr || wave.channels < 1 || wave.channels > 2 || !sizeKnown || wave.sampleRate == 0 ||
        wave.sampleCount < wave.channels) {
        return Sound{};
    }
    rAudioBuffer* buffer = newBuffer(false, wave.sampleRate, wave.channels);
    const size_t count = wave.sampleCount - wave.sampleCount % wave.channels;
    try {
        buffer->samples.resize(count);
    } catch (const std::bad_alloc&) {
        TraceLog(LOG_WARNING, "WAVE: Not enough memory for a sound of %zu samples: it stays silent", count);
        deleteBuffer(buffer);
        return Sound{};
    }
    const unsigned char* p = (const unsigned char*)wave.data;
    for (size_t i = 0; i < count; i++) {
        switch (wave.sampleSize) {
        case 8: buffer->samples[i] = (short)(((int)p[i] - 128) << 8); break;
        case 16: memcpy(&buffer->samples[i], p + 2 * i, 2); break;
        default: {
            float v;
            memcpy(&v, p + 4 * i, 4);
            buffer->samples[i] = (short)(std::max(-1.0f, std::min(1.0f, v == v ? v : 0.0f)) * 32767.0f);
            break;
        }
        }
    }
    if (deviceLive())
        attach(buffer);
    return Sound{deviceSamples(count / wave.channels, wave.sampleRate), deviceStream(buffer)};
}

void UnloadSound(Sound sound)
{
    deleteBuffer(sound.stream.buffer);
}

void PlaySound(Sound sound)
{
    rAudioBuffer* buffer = sound.stream.buffer;
    if (!playable(buffer) || buffer->music)
        return;
    // One Sound is one voice: playing it again starts it over.
    alSourceRewind(buffer->source);
    alSourcePlay(buffer->source);
}

void StopSound(Sound sound)
{
    rAudioBuffer* buffer = sound.stream.buffer;
    if (playable(buffer) && !buffer->music)
        alSourceStop(buffer->source);
}

bool IsSoundPlaying(Sound sound)
{
    rAudioBuffer* buffer = sound.stream.buffer;
    if (!playable(buffer) || buffer->music)
        return false;
    ALint state = AL_STOPPED;
    alGetSourcei(buffer->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void SetSoundVolume(Sound sound, float volume)
{
    rAudioBuffer* buffer = sound.stream.buffer;
    if (buffer == nullptr)
        return;
    buffer->volume = volume;
    if (playable(buffer))
        applyGainAndPitch(buffer);
}

void SetSoundPitch(Sound sound, float pitch)
{
    rAudioBuffer* buffer = sound.stream.buffer;
    if (buffer == nullptr || !(pitch > 0.0f))
        return;
    buffer->pitch = pitch;
    if (playable(buffer))
        applyGainAndPitch(buffer);
}

Music LoadMusicStream(const char* fileName)
{
    Allocated bytes;
    size_t size = 0;
    if (!readSoundFile(fileName, &bytes, &size))
        return Music{};
    std::string reason;
    SoundSource* decoder = openSoundSource(fileName, std::move(bytes), size, &reason);
    if (decoder == nullptr) {
        TraceLog(LOG_WARNING, "STREAM: [%s] Failed to load music: %s", fileName, reason.c_str());
        return Music{};
    }
    rAudioBuffer* buffer = newBuffer(true, soundSourceRate(decoder), soundSourceChannels(decoder));
    buffer->decoder = decoder;
    if (deviceLive())
        attach(buffer);
    const int ctxType = IsFileExtension(fileName, ".ogg") ? 1 : 0; // raylib's MUSIC_AUDIO_OGG, MUSIC_AUDIO_WAV
    return Music{ctxType, decoder, deviceSamples(soundSourceFrames(decoder), buffer->rate), 0, deviceStream(buffer)};
}

void UnloadMusicStream(Music music)
{
    deleteBuffer(music.stream.buffer);
}

void PlayMusicStream(Music music)
{
    rAudioBuffer* buffer = music.stream.buffer;
    if (buffer == nullptr || !buffer->music || (buffer->playing && !buffer->paused))
        return;
    if (buffer->paused) {
        ResumeMusicStream(music);
        return;
    }
    rewindStream(buffer);
    buffer->playing = true;
    if (playable(buffer))
        startStream(buffer, music.loopCount);
}

void UpdateMusicStream(Music music)
{
    noticeLostDevice();
    rAudioBuffer* buffer = music.stream.buffer;
    if (!playable(buffer) || !buffer->music || !buffer->playing || buffer->paused)
        return;
    ALint processed = 0;
    alGetSourcei(buffer->source, AL_BUFFERS_PROCESSED, &processed);
    for (ALint i = 0; i < processed; i++) {
        ALuint done = 0;
        alSourceUnqueueBuffers(buffer->source, 1, &done);
        ALint bytes = 0;
        alGetBufferi(done, AL_SIZE, &bytes);
        buffer->framesDone += (size_t)bytes / (sizeof(short) * buffer->channels);
        fillStreamBuffer(buffer, done, music.loopCount);
    }
    ALint queued = 0, state = AL_STOPPED;
    alGetSourcei(buffer->source, AL_BUFFERS_QUEUED, &queued);
    alGetSourcei(buffer->source, AL_SOURCE_STATE, &state);
    if (queued == 0) {
        buffer->playing = false; // the last loop has played out
    } else if (state != AL_PLAYING) {
        alSourcePlay(buffer->source); // ran dry after a long frame: carry on
    }
}

void StopMusicStream(Music music)
{
    rAudioBuffer* buffer = music.stream.buffer;
    if (buffer == nullptr || !buffer->music)
        return;
    rewindStream(buffer);
    buffer->playing = false;
    buffer->paused = false;
}

void PauseMusicStream(Music music)
{
    rAudioBuffer* buffer = music.stream.buffer;
    if (buffer == nullptr || !buffer->music || !buffer->playing)
        return;
    buffer->paused = true;
    if (playable(buffer))
        alSourcePause(buffer->source);
}

void ResumeMusicStream(Music music)
{
    rAudioBuffer* buffer = music.stream.buffer;
    if (buffer == nullptr || !buffer->music || !buffer->paused)
        return;
    buffer->paused = false;
    if (!playable(buffer))
        return;
    ALint queued = 0;
    alGetSourcei(buffer->source, AL_BUFFERS_QUEUED, &queued);
    // Music paused before the device opened has nothing queued yet.
    if (queued == 0) {
        startStream(buffer, music.loopCount);
    } else {
        alSourcePlay(buffer->source);
    }
}

bool IsMusicPlaying(Music music)
{
    rAudioBuffer* buffer = music.stream.buffer;
    return buffer != nullptr && buffer->music && buffer->playing && !buffer->paused;
}

void SetMusicVolume(Music music, float volume)
{
    rAudioBuffer* buffer = music.stream.buffer;
    if (buffer == nullptr)
        return;
    buffer->volume = volume;
    if (playable(buffer))
        applyGainAndPitch(buffer);
}

void SetMusicPitch(Music music, float pitch)
{
    rAudioBuffer* buffer = music.stream.buffer;
    if (buffer == nullptr || !(pitch > 0.0f))
        return;
    buffer->pitch = pitch;
    if (playable(buffer))
        applyGainAndPitch(buffer);
}

float GetMusicTimeLength(Music music)
{
    rAudioBuffer* buffer = music.stream.buffer;
    if (buffer == nullptr || !buffer->music)
        return 0.0f;
    return (float)soundSourceFrames(buffer->decoder) / (float)buffer->rate;
}

float GetMusicTimePlayed(Music music)
{
    rAudioBuffer* buffer = music.stream.buffer;
    if (!playable(buffer) || !buffer->music || !buffer->playing)
        return 0.0f;
    ALint offset = 0;
    alGetSourcei(buffer->source, AL_SAMPLE_OFFSET, &offset);
    const size_t length = std::max<size_t>(soundSourceFrames(buffer->decoder), 1);
    return (float)((buffer->framesDone + (size_t)offset) % length) / (float)buffer->rate;
}
