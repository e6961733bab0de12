#include "world/GraphicsUtility.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace vorel_game {

namespace {

// "world/island_3.png" -> "world/island_3.tmp-4711-2.png": process id and a count of this
// process's writes, so two games sharing a folder never write to, or remove, the same temporary
// file. The extension still picks the format.
std::string temporaryPathFor(const std::string& path)
{
    static unsigned long writes = 0;
    const std::string tag = ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++writes);
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) {
        return path + tag;
    }
    return path.substr(0, dot) + tag + path.substr(dot);
}

// "island_3.tmp-4711-2.png" -> 4711; 0 for any other name.
pid_t writerOf(const std::string& name)
{
    const std::size_t tag = name.rfind(".tmp-");
    const std::size_t dash = tag == std::string::npos ? tag : name.find('-', tag + 5);
    const std::size_t dot = dash == std::string::npos ? dash : name.find('.', dash + 1);
    if (dot == std::string::npos || name.compare(dot, std::string::npos, ".png") != 0 || dash == tag + 5 ||
        dot == dash + 1) {
        return 0;
    }
    const std::string pid = name.substr(tag + 5, dash - tag - 5);
    const std::string count = name.substr(dash + 1, dot - dash - 1);
    if (pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos ||
        count.find_first_not_of("0123456789") != std::string::npos) {
        return 0;
    }
    return static_cast<pid_t>(std::stol(pid));
}

// The temporary being written, for the handler below; `writing` is set only while it is whole.
char temporaryBeingWritten[4096];
volatile std::sig_atomic_t writing = 0;
const int stopSignals[] = {SIGTERM, SIGINT};
struct sigaction previousActions[2];

// SIGTERM or SIGINT while a temporary is written: remove it, then end as the signal would have.
extern "C" void removeTemporaryAndStop(int signal)
{
    if (writing != 0) {
        unlink(temporaryBeingWritten);
    }
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigaction(signal, &action, nullptr);
    raise(signal);
}

// Until stopWriting, a stop signal removes the temporary first. A signal that was ignored stays so.
void startWriting(const std::string& temporary)
{
    if (temporary.size() >= sizeof(temporaryBeingWritten)) {
        return;
    }
    std::memcpy(temporaryBeingWritten, temporary.c_str(), temporary.size() + 1);
    writing = 1;
    struct sigaction action = {};
    action.sa_handler = removeTemporaryAndStop;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 2; i++) {
        sigaction(stopSignals[i], nullptr, &previousActions[i]);
        if (previousActions[i].sa_handler != SIG_IGN) {
            sigaction(stopSignals[i], &action, nullptr);
        }
    }
}

void stopWriting()
{
    if (writing == 0) {
        return;
    }
    for (int i = 0; i < 2; i++) {
        sigaction(stopSignals[i], &previousActions[i], nullptr);
    }
    writing = 0;
}

// A written file counts only if it reads back whole at the expected size.
bool readsBackAs(const std::string& path, int width, int height)
{
    if (!FileExists(path.c_str())) {
        return false;
    }
    Image written = LoadImage(path.c_str());
    const bool whole = written.data != nullptr && written.width == width && written.height == height;
    UnloadImage(written);
    return whole;
}

} // namespace

GraphicsUtility::~GraphicsUtility() = default;

Texture2D GraphicsUtility::generateIslandImage(int islandKind) const
{
    const int side = islandKind == 2 ? 256 : islandKind == 1 ? 128 : 64;
    const int offsetX = GetRandomValue(0, 255);
    const int offsetY = GetRandomValue(0, 255);
    Image gradient = GenImageGradientRadial(side, side, 0.8f, WHITE, BLACK);
    Image noise = GenImagePerlinNoise(side, side, offsetX, offsetY, 1.0f);
    // One to four quarter turns: the bound is drawn anew at every test and the first test
    // always passes.
    for (int turns = -1; turns < GetRandomValue(0, 3); turns++) {
        ImageRotateCW(&noise);
    }
    Image combined = combine(gradient, noise);
    const Texture2D texture = LoadTextureFromImage(combined);
    UnloadImage(noise);
    UnloadImage(gradient);
    UnloadImage(combined);
    return texture;
}

void GraphicsUtility::removeStrayTemporaries(const std::string& folder) const
{
    std::error_code error;
    for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const pid_t writer = writerOf(entry->path().filename().string());
        // kill with signal 0 only asks whether the process exists.
        if (writer > 0 && writer != getpid() && kill(writer, 0) != 0 && errno == ESRCH) {
            std::error_code ignored;
            std::filesystem::remove(entry->path(), ignored);
        }
    }
}

Image GraphicsUtility::combine(Image a, Image b) const
{
    Image result = GenImageColor(std::max(a.width, b.width), std::max(a.height, b.height), BLACK);
    if (a.width != b.width || a.height != b.height) {
        return result;
    }
    Vector4* pixelsA = GetImageDataNormalized(a);
    Vector4* pixelsB = GetImageDataNormalized(b);
    // No pixels to read when memory ran out; raylib has said so.
    for (int y = 0; pixelsA != nullptr && pixelsB != nullptr && y < a.height; y++) {
        for (int x = 0; x < a.width; x++) {
            const std::size_t index = static_cast<std::size_t>(y * a.width + x);
            const int product = static_cast<int>(pixelsA[index].x * pixelsB[index].x * 255.0f);
            const unsigned char v = static_cast<unsigned char>(product & 0xFF);
            ImageDrawPixel(&result, x, y, Color{v, v, v, 255});
        }
    }
    std::free(pixelsA);
    std::free(pixelsB);
    return result;
}

void GraphicsUtility::exportTexture(const std::string& path, Texture2D texture) const
{
    Image pixels = GetTextureData(texture);
    exportImage(path, pixels);
    UnloadImage(pixels);
}

void GraphicsUtility::exportImage(const std::string& path, Image image) const
{
    // Written under a name of its own and renamed only once it reads back whole, so the path never
    // holds a partly written file. On failure raylib has logged why, and only the temporary file
    // goes: whatever is at the path may be another game's good image.
    const std::string temporary = temporaryPathFor(path);
    startWriting(temporary);
    ExportImage(image, temporary.c_str());
    if (!readsBackAs(temporary, image.width, image.height) || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
    }
    stopWriting();
}

} // namespace vorel_game
