#include "modules/ScreenRecorder.h"

#include "backend/GLResources.h"
#include "backend/Window.h"
#include "formats/GifWriter.h"
#include "formats/ReplacingFile.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace orvane_platform {
namespace {

const int recordingScale = 4;
// The game runs at 60 frames a second; every second one is kept, and the delays (in hundredths of
// a second) alternate 3, 3, 4 so that the clip keeps the game's time.
const int framesPerCapture = 2;
const int capturesPerSecond = 30;
const int maxSeconds = 60;
// Heard as a clip starts and as it stops; a clip holds no sound, so neither is in it.
const char* const startCueFile = "sounds/clip_start.wav";
const char* const stopCueFile = "sounds/clip_stop.wav";

struct Recording {
    GifWriter gif;
    bool on = false;
    std::string fileName; // taken with the first frame
    int drawnFrames = 0;
    int width = 0; // of the frames, set by the first
    int height = 0;
    int nextNumber = 0;
    std::vector<unsigned int> renderTextures;
    std::vector<unsigned char> pixels;
    // Loaded at the first clip heard, kept until the window closes.
    bool cuesLoaded = false;
    Sound startCue{};
    Sound stopCue{};
};

Recording recording;

int delayOf(int capture)
{
    return (capture + 1) * 100 / capturesPerSecond - capture * 100 / capturesPerSecond;
}

// Loaded at the first clip that can be heard: without a sound device there is nothing to load them for.
void playCue(bool starting)
{
    Recording& r = recording;
    if (!IsAudioDeviceReady())
        return;
    if (!r.cuesLoaded) {
        r.startCue = LoadSound(startCueFile);
        r.stopCue = LoadSound(stopCueFile);
        r.cuesLoaded = true;
    }
    PlaySound(starting ? r.startCue : r.stopCue);
}

void startRecording()
{
    recording.on = true;
    recording.drawnFrames = 0;
    playCue(true);
    onScreenRecording(true);
}

void saveClip()
{
    onScreenRecording(false);
    const int frames = recording.gif.frameCount();
    std::string reason;
    if (recording.gif.isOpen() && recording.gif.finish(&reason)) {
        TraceLog(LOG_INFO, "SYSTEM: GIF recording of %i frames saved to %s", frames, recording.fileName.c_str());
        onFileWritten(recording.fileName.c_str(), "image/gif");
    } else if (!recording.fileName.empty()) {
        reportExportFailure(ExportKind::clip, recording.fileName.c_str(), reason);
    }
    recording.fileName.clear();
    recording.on = false;
}

// The first screenrecNNN.gif not in the working directory yet (an earlier session's clips stay),
// opened for frames of the texture's size; false, after one warning, when it cannot be.
bool beginClip(Texture2D texture)
{
    Recording& r = recording;
    std::string reason;
    const bool named = createNextFree("screenrec%03i.gif", &r.nextNumber, &r.fileName, &reason);
    if (!named || !r.gif.begin(r.fileName, texture.width, texture.height, recordingScale, &reason)) {
        reportExportFailure(ExportKind::clip, r.fileName.c_str(), reason);
        if (named)
            unlink(r.fileName.c_str());
        r.fileName.clear();
        r.on = false;
        onScreenRecording(false);
        return false;
    }
    TraceLog(LOG_INFO, "SYSTEM: GIF recording started: %s", r.fileName.c_str());
    r.width = texture.width;
    r.height = texture.height;
    return true;
}

void stopRecording()
{
    playCue(false);
    saveClip();
}

// Copies the texture's pixels upright into recording.pixels.
bool readUpright(Texture2D texture, bool flipped)
{
    flushBatch();
    Image image = GetTextureData(texture);
    if (image.data == nullptr)
        return false;
    const bool rgba = image.format == UNCOMPRESSED_R8G8B8A8;
    if (rgba) {
        const size_t stride = size_t(image.width) * 4;
        recording.pixels.resize(stride * image.height);
        const unsigned char* data = static_cast<const unsigned char*>(image.data);
        for (int y = 0; y < image.height; y++) {
            const int from = flipped ? image.height - 1 - y : y;
            memcpy(recording.pixels.data() + stride * y, data + stride * from, stride);
        }
    }
    UnloadImage(image);
    return rgba;
}

void capture(Texture2D texture, bool flipped)
{
    Recording& r = recording;
    const bool due = r.drawnFrames++ % framesPerCapture == 0;
    if (!due)
        return;
    if (!r.gif.isOpen() && !beginClip(texture))
        return;
    // Frames of another size than the first (another render texture) are left out.
    if (texture.width != r.width || texture.height != r.height || !readUpright(texture, flipped))
        return;
    const int captures = r.gif.frameCount();
    r.gif.addFrame(r.pixels.data(), delayOf(captures));
    if (captures + 1 >= maxSeconds * capturesPerSecond)
        stopRecording();
}

} // namespace

void toggleScreenRecording()
{
    if (isScreenRecording()) {
        stopRecording();
    } else {
        startRecording();
    }
}

bool isScreenRecording()
{
    return recording.on;
}

void endScreenRecording()
{
    // The window is closing: the clip is saved without a cue, and the cues go.
    if (isScreenRecording())
        saveClip();
    Recording& r = recording;
    if (r.cuesLoaded) {
        UnloadSound(r.startCue);
        UnloadSound(r.stopCue);
        r.cuesLoaded = false;
    }
}

void rememberRenderTexture(unsigned int textureId)
{
    recording.renderTextures.push_back(textureId);
}

void forgetRenderTexture(unsigned int textureId)
{
    auto& ids = recording.renderTextures;
    ids.erase(std::remove(ids.begin(), ids.end(), textureId), ids.end());
}

void onTextureDrawn(Texture2D texture, bool flipped)
{
    if (!isScreenRecording())
        return;
    const auto& ids = recording.renderTextures;
    if (std::find(ids.begin(), ids.end(), texture.id) == ids.end())
        return;
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    if (target != 0)
        return; // drawn into another render texture, not onto the window
    capture(texture, flipped);
}

} // namespace orvane_platform
