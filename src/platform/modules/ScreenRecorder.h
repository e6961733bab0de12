// Ctrl+F12 records what the window shows of the game's render texture (the canvas) as an animated
// GIF: every second frame, scaled 4x without smoothing, at most a minute; Ctrl+F12 again ends it
// and writes screenrec000.gif (then 001, ...) into the working directory, or offers it as a
// download in the browser. Nothing is drawn to say it records.
#ifndef ORVANE_SCREEN_RECORDER_H
#define ORVANE_SCREEN_RECORDER_H

#include "PlatformOnly.h"

#include "raylib.h"

namespace orvane_platform {

// Starts a recording, or ends the one running and writes it.
void toggleScreenRecording();
bool isScreenRecording();
// Ends and writes a recording still running when the window closes (the browser offers it then).
void endScreenRecording();

// Render textures are what a recording can show.
void rememberRenderTexture(unsigned int textureId);
void forgetRenderTexture(unsigned int textureId);

// Every textured draw; while recording, a render texture drawn onto the window is a frame, with
// its rows as drawn (flipped: bottom row first, as render textures are drawn).
void onTextureDrawn(Texture2D texture, bool flipped);

} // namespace orvane_platform

#endif // ORVANE_SCREEN_RECORDER_H
