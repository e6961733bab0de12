// Reads an animated GIF back through ImageMagick, the well-known reader the recordings must
// satisfy: every frame as it is shown (coalesced, at the clip's size however small the rectangle
// it stores), with its delay.
#ifndef ORVANE_GIF_FRAMES_H
#define ORVANE_GIF_FRAMES_H

#include <string>
#include <vector>

namespace orvane_test {

struct GifFrames {
    int width = 0;
    int height = 0;
    std::vector<int> delays;                      // hundredths of a second, per frame
    std::vector<std::vector<unsigned char>> rgba; // per frame, top row first
    bool loopsForever = false;                    // a NETSCAPE2.0 block with loop count 0
};

// False when ImageMagick cannot read the file or its frames disagree in size.
bool readGifFrames(const std::string& path, GifFrames* frames);

// The first `count` frames as shown, each sampled down to width x height (one pixel of each block
// of a clip scaled by a whole factor), RGBA, one after the other: for clips too long to read whole.
std::string sampledGifFrames(const std::string& path, size_t count, int width, int height);

} // namespace orvane_test

#endif
