// An animated GIF written frame by frame to a file: every frame in its own exact colours (a local
// colour table), scaled up by a whole factor without smoothing, looping forever.
#ifndef ORVANE_GIF_WRITER_H
#define ORVANE_GIF_WRITER_H

#include "PlatformOnly.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace orvane_platform {

class GifWriter {
public:
    GifWriter() = default;
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;
    ~GifWriter(); // an unfinished file is finished

    // Opens the file for frames of width x height source pixels, each shown scale x scale; a
    // symbolic link at the path is refused, never followed.
    // False, with *reason, when the size does not fit a GIF or the file cannot be made.
    bool begin(const std::string& path, int width, int height, int scale, std::string* reason);
    bool isOpen() const { return file != nullptr; }
    // One frame of RGBA8 pixels, top row first; alpha is ignored. Shown for delay hundredths of a
    // second. After the first, a frame stores only the rectangle around the pixels that changed,
    // drawn over what is shown ("do not dispose"): the unchanged pixels in it transparent, or their
    // own colour where that makes fewer runs along the row. The colours of the changed pixels (every
    // pixel of the first frame) are exact up to 256 of them (255 beside the transparent index); past
    // that the commonest stay exact and each other pixel shows its nearest of them.
    void addFrame(const unsigned char* rgba, int delay);
    int frameCount() const { return frames; }
    // Writes the trailer and closes the file; false, with errno's reason at the first write that
    // failed, when anything did, and the partly written file is removed.
    bool finish(std::string* reason);

private:
    struct Area {
        int x, y, width, height;
    };

    void writeByte(int value);
    void writeWord(int value);
    void writeBytes(const unsigned char* data, size_t size);
    Area changedArea(const unsigned char* rgba) const;
    void buildPalette(const unsigned char* rgba, Area area, size_t colourLimit);
    static void fewestRuns(uint8_t* row, const int* ownColour, int count);
    void writeImageData(Area area, int minCodeSize);

    FILE* file = nullptr;
    std::string filePath;
    int error = 0; // errno of the first failed write
    int width = 0;
    int height = 0;
    int scale = 1;
    int frames = 0;
    // What a reader shows after the frames so far (0xRRGGBB per source pixel).
    std::vector<uint32_t> shown;
    // Per frame: the colours (0xRRGGBB) and, for each source pixel of its area, the index into them
    // (palette.size() for a pixel left as shown: the transparent index).
    std::vector<uint32_t> palette;
    std::vector<uint8_t> indices;
    // LZW's dictionary: the code that extends code c by index i, at c * stride + i (0: none yet).
    std::vector<uint16_t> extensions;
};

} // namespace orvane_platform

#endif // ORVANE_GIF_WRITER_H
