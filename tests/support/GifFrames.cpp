/*
 * Turns a GIF into raw pixels by running ImageMagick's identify and convert through a shell and
 * collecting their standard output. readGifFrames asks for sizes and delays first, then uses them
 * to check and cut up the pixel bytes, while sampledGifFrames returns its bytes uncut. Error
 * output is dropped and exit codes are not looked at, so callers judge by the output alone.
 */
#include "support/GifFrames.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace orvane_test {
namespace {

std::string run(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    size_t got = 0;
    while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, got);
    pclose(pipe);
    return out;
}

std::string readAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace

bool readGifFrames(const std::string& path, GifFrames* frames)
{
    *frames = GifFrames{};
    std::istringstream info(run("identify -format '%W %H %T\\n' '" + path + "' 2>/dev/null"));
    int w = 0;
    int h = 0;
    int delay = 0;
    while (info >> w >> h >> delay) {
        if (!frames->delays.empty() && (w != frames->width || h != frames->height))
            return false;
        frames->width = w;
        frames->height = h;
        frames->delays.push_back(delay);
    }
    if (frames->delays.empty())
        return false;
    const std::string raw = run("convert '" + path + "' -coalesce rgba:- 2>/dev/null");
    const size_t frameBytes = size_t(frames->width) * frames->height * 4;
    // Three frames of 10x5 must give 10 * 5 * 4 * 3 = 600 bytes; with fewer, the slices below
    // would run past the end.
    if (raw.size() != frameBytes * frames->delays.size())
        return false;
    for (size_t i = 0; i < frames->delays.size(); i++) {
        frames->rgba.emplace_back(raw.begin() + i * frameBytes, raw.begin() + (i + 1) * frameBytes);
    }
    // The 16 bytes are the 11 name characters, the four escaped ones and the literal's own closing
    // zero, which matches the block's terminator. Without the length the string would stop at its
    // first zero.
    const std::string loop("NETSCAPE2.0\x03\x01\x00\x00", 16);
    frames->loopsForever = readAll(path).find(loop) != std::string::npos;
    return true;
}

std::string sampledGifFrames(const std::string& path, size_t count, int width, int height)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // The frame range includes both ends, so a count of 3 becomes [0-2]; count must be at least 1.
    return run("convert '" + path + "[0-" + std::to_string(count - 1) + "]' -coalesce -sample " + size +
               " rgba:- 2>/dev/null");
}

} // namespace orvane_test
