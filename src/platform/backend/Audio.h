// The back ends' seam, audio: when the device may open and what each host does around it
// (OpenAL Soft on the desktop, Emscripten's OpenAL over WebAudio in the browser).
#ifndef ORVANE_BACKEND_AUDIO_H
#define ORVANE_BACKEND_AUDIO_H

#include "PlatformOnly.h"

#include <AL/alc.h>

namespace orvane_platform {

// The audio device may be opened now (the desktop), or on the player's first
// gesture (the browser's autoplay rule): openDevice is called then.
void requestAudioDevice(void (*openDevice)());
// The device is open: the browser silences a hidden page from now on.
void onAudioDeviceOpened(ALCdevice* device);
void onAudioDeviceClosed();
// false once the device has gone away (unplugged headphones).
bool audioDeviceConnected(ALCdevice* device);
// The master volume changed: the page's mute button shows it.
void onMasterVolume(float volume);

} // namespace orvane_platform

#endif
