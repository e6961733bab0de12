#include "modules/ScreenRecorder.h"

#include "formats/GifWriter.h"
#include "backend/GLResources.h"
#include "backend/Window.h"
#include "renderer/Renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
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
const char *const startCueFile = "sounds/clip_start.wav";
const char *const stopCueFile = "sounds/clip_stop.wav";

struct Recording {
    GifWriter gif;
    std::string fileName;
    int drawnFrames = 0;
    int width = 0; // of the frames, set by the first
    int height = 0;
    int nextNumber = 0;
    std::vector<unsigned int> renderTextures;
    std::vector<unsigned char> pixels;
    // Loaded at the first clip, kept until the window closes.
    bool cuesLoaded = false;
    Sound startCue{};
    Sound stopCue{};
};

Recording recording;

// The first screenrecNNN.gif not in the working directory yet: an earlier session's clips stay.
std::string freeFileName()
{
    char name[32];
    do {
        snprintf(name, sizeof name, "screenrec%03i.gif", recording.nextNumber++);
    } while (FileExists(name));
    return name;
}

int delayOf(int capture)
{
    return (capture + 1) * 100 / capturesPerSecond - capture * 100 / capturesPerSecond;
}

void playCue(bool starting)
{
    Recording &r = recording;
    if (!r.cuesLoaded) {
        r.startCue = LoadSound(startCueFile);
        r.stopCue = LoadSound(stopCueFile);
        r.cuesLoaded = true;
    }
    PlaySound(starting ? r.startCue : r.stopCue);
}

void startRecording()
{
    recording.fileName = freeFileName();
    recording.drawnFrames = 0;
    playCue(true);
    onScreenRecording(true);
}

void saveClip()
{
    onScreenRecording(false);
    const int frames = recording.gif.frameCount();
    std::string reason;
    const bool opened = recording.gif.isOpen();
    if (opened && recording.gif.finish(&reason)) {
        TraceLog(LOG_INFO, "SYSTEM: GIF recording of %i frames saved to %s", frames, recording.fileName.c_str());
        onFileWritten(recording.fileName.c_str(), "image/gif");
    } else if (opened) {
        TraceLog(LOG_WARNING, "SYSTEM: GIF recording %s could not be written: %s", recording.fileName.c_str(),
                 reason.c_str());
    }
    recording.fileName.clear();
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
    if (image.data == nullptr) return false;
    const bool rgba = image.format == UNCOMPRESSED_R8G8B8A8;
    if (rgba) {
        const size_t stride = size_t(image.width) * 4;
        recording.pixels.resize(stride * image.height);
        const unsigned char *data = static_cast<const unsigned char *>(image.data);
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
    Recording &r = recording;
    const bool due = r.drawnFrames++ % framesPerCapture == 0;
    if (!due) return;
    if (!r.gif.isOpen()) {
        std::string reason;
        if (!r.gif.begin(r.fileName, texture.width, texture.height, recordingScale, &reason)) {
            TraceLog(LOG_WARNING, "SYSTEM: GIF recording %s could not be started: %s", r.fileName.c_str(),
                     reason.c_str());
            r.fileName.clear();
            onScreenRecording(false);
            return;
        }
        TraceLog(LOG_INFO, "SYSTEM: GIF recording started: %s", r.fileName.c_str());
        r.width = texture.width;
        r.height = texture.height;
    }
    // Frames of another size than the first (another render texture) are left out.
    if (texture.width != r.width || texture.height != r.height || !readUpright(texture, flipped)) return;
    const int captures = r.gif.frameCount();
    r.gif.addFrame(r.pixels.data(), delayOf(captures));
    if (captures + 1 >= maxSeconds * capturesPerSecond) stopRecording();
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

bool isScreenRecording() { return !recording.fileName.empty(); }

void endScreenRecording()
{
    // The window is closing: the clip is saved without a cue, and the cues go.
    if (isScreenRecording()) saveClip();
    Recording &r = recording;
    if (r.cuesLoaded) {
        UnloadSound(r.startCue);
        UnloadSound(r.stopCue);
        r.cuesLoaded = false;
    }
}

void rememberRenderTexture(unsigned int textureId) { recording.renderTextures.push_back(textureId); }

void forgetRenderTexture(unsigned int textureId)
{
    auto &ids = recording.renderTextures;
    ids.erase(std::remove(ids.begin(), ids.end(), textureId), ids.end());
}

void onTextureDrawn(Texture2D texture, bool flipped)
{
    if (!isScreenRecording()) return;
    const auto &ids = recording.renderTextures;
    if (std::find(ids.begin(), ids.end(), texture.id) == ids.end()) return;
    GLint target = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
    if (target != 0) return; // drawn into another render texture, not onto the window
    capture(texture, flipped);
}

} // namespace orvane_platform
