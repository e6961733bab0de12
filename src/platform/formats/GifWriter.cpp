#include "formats/GifWriter.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>
#include <string>
#include <fcntl.h>
#include <unistd.h>

namespace orvane_platform {
namespace {

// GIF sizes are 16-bit; LZW codes are at most 12 bits.
const int maxGifSide = 65535;
const int maxCodes = 4096;
const int maxPaletteColours = 256;

uint32_t rgbAt(const unsigned char *rgba, size_t pixel)
{
    const unsigned char *p = rgba + pixel * 4;
    return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
}

int distance2(uint32_t a, uint32_t b)
{
    const int dr = int((a >> 16) & 255) - int((b >> 16) & 255);
    const int dg = int((a >> 8) & 255) - int((b >> 8) & 255);
    const int db = int(a & 255) - int(b & 255);
    return dr * dr + dg * dg + db * db;
}

// Bits for a colour table of at least n entries; LZW's smallest code size is 2.
int tableBits(size_t n)
{
    int bits = 2;
    while ((size_t(1) << bits) < n) bits++;
    return bits;
}

// LZW codes packed least significant bit first into sub-blocks of at most 255 bytes.
class CodePacker {
public:
    explicit CodePacker(std::vector<unsigned char> *out) : bytes(out) {}
    void put(int code, int size)
    {
        bits |= uint32_t(code) << count;
        count += size;
        while (count >= 8) {
            pushByte(bits & 255);
            bits >>= 8;
            count -= 8;
        }
    }
    void end()
    {
        if (count > 0) pushByte(bits & 255);
        if (!block.empty()) flushBlock();
        bytes->push_back(0);
    }

private:
    void pushByte(uint32_t value)
    {
        block.push_back((unsigned char)value);
        if (block.size() == 255) flushBlock();
    }
    void flushBlock()
    {
        bytes->push_back((unsigned char)block.size());
        bytes->insert(bytes->end(), block.begin(), block.end());
        block.clear();
    }

    std::vector<unsigned char> *bytes;
    std::vector<unsigned char> block;
    uint32_t bits = 0;
    int count = 0;
};

} // namespace

GifWriter::~GifWriter()
{
    std::string ignored;
    if (file != nullptr) finish(&ignored);
}

bool GifWriter::begin(const std::string &path, int frameWidth, int frameHeight, int frameScale, std::string *reason)
{
    if (file != nullptr) finish(reason);
    if (frameWidth <= 0 || frameHeight <= 0 || frameScale <= 0 || frameWidth > maxGifSide / frameScale ||
        frameHeight > maxGifSide / frameScale) {
        *reason = "a " + std::to_string(frameWidth) + "x" + std::to_string(frameHeight) + " picture at " +
                  std::to_string(frameScale) + "x does not fit a GIF";
        return false;
    }
    // A link at the path is never followed: the clip would land wherever it points.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (file == nullptr) {
        *reason = strerror(errno);
        if (fd >= 0) close(fd);
        return false;
    }
    filePath = path;
    error = 0;
    width = frameWidth;
    height = frameHeight;
    scale = frameScale;
    frames = 0;
    writeBytes(reinterpret_cast<const unsigned char *>("GIF89a"), 6);
    writeWord(width * scale);
    writeWord(height * scale);
    writeByte(0x70); // no global colour table: each frame brings its own
    writeByte(0);
    writeByte(0);
    // Loops forever.
    static const unsigned char loop[] = { 0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
                                          0x03, 0x01, 0x00, 0x00, 0x00 };
    writeBytes(loop, sizeof loop);
    return true;
}

void GifWriter::addFrame(const unsigned char *rgba, int delay)
{
    if (file == nullptr || error != 0) return;
    buildPalette(rgba);
    const int bits = tableBits(palette.size());
    // Graphic control: the delay, frames drawn over each other (no disposal, no transparency).
    static const unsigned char control[] = { 0x21, 0xF9, 0x04, 0x04 };
    writeBytes(control, sizeof control);
    writeWord(std::clamp(delay, 0, 65535));
    writeByte(0);
    writeByte(0);
    writeByte(0x2C);
    writeWord(0);
    writeWord(0);
    writeWord(width * scale);
    writeWord(height * scale);
    writeByte(0x80 | (bits - 1));
    for (int i = 0; i < (1 << bits); i++) {
        const uint32_t c = i < (int)palette.size() ? palette[i] : 0;
        writeByte((c >> 16) & 255);
        writeByte((c >> 8) & 255);
        writeByte(c & 255);
    }
    writeImageData();
    frames++;
}

bool GifWriter::finish(std::string *reason)
{
    if (file == nullptr) return true;
    writeByte(0x3B);
    // A full disk often shows only when the last buffered bytes are written out.
    if (fclose(file) != 0 && error == 0) error = errno != 0 ? errno : EIO;
    file = nullptr;
    if (error == 0) return true;
    // Nothing partly written is left behind.
    *reason = strerror(error);
    unlink(filePath.c_str());
    return false;
}

void GifWriter::writeByte(int value)
{
    const unsigned char byte = (unsigned char)value;
    writeBytes(&byte, 1);
}

void GifWriter::writeWord(int value)
{
    writeByte(value & 255);
    writeByte((value >> 8) & 255);
}

// The errno of the first write that fails is kept: later calls may change errno.
void GifWriter::writeBytes(const unsigned char *data, size_t size)
{
    if (error == 0 && fwrite(data, 1, size, file) != size) error = errno != 0 ? errno : EIO;
}

// The frame's colours, sorted so the same picture always gives the same bytes; past 256, the
// commonest ones.
void GifWriter::buildPalette(const unsigned char *rgba)
{
    const size_t count = size_t(width) * size_t(height);
    std::vector<uint32_t> sorted(count);
    for (size_t i = 0; i < count; i++) sorted[i] = rgbAt(rgba, i);
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::pair<size_t, uint32_t>> uses; // (pixels, colour)
    for (size_t i = 0; i < count;) {
        size_t j = i;
        while (j < count && sorted[j] == sorted[i]) j++;
        uses.emplace_back(j - i, sorted[i]);
        i = j;
    }
    if (uses.size() > (size_t)maxPaletteColours) {
        std::stable_sort(uses.begin(), uses.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
        uses.resize(maxPaletteColours);
    }
    palette.clear();
    for (const auto &use : uses) palette.push_back(use.second);
    std::sort(palette.begin(), palette.end());

    indices.resize(count);
    for (size_t i = 0; i < count; i++) {
        const uint32_t c = rgbAt(rgba, i);
        const auto found = std::lower_bound(palette.begin(), palette.end(), c);
        if (found != palette.end() && *found == c) {
            indices[i] = uint8_t(found - palette.begin());
            continue;
        }
        size_t best = 0;
        for (size_t k = 1; k < palette.size(); k++) {
            if (distance2(palette[k], c) < distance2(palette[best], c)) best = k;
        }
        indices[i] = uint8_t(best);
    }
}

// The scaled picture's indices, LZW-compressed. The decoder widens its codes one code after the
// encoder adds the entry that needs the wider size, which the size check here mirrors.
void GifWriter::writeImageData()
{
    const int minCodeSize = tableBits(palette.size());
    const int stride = 1 << minCodeSize;
    const int clearCode = 1 << minCodeSize;
    const int endCode = clearCode + 1;
    extensions.assign(size_t(maxCodes) * stride, 0);

    std::vector<unsigned char> data;
    data.push_back((unsigned char)minCodeSize);
    CodePacker packer(&data);
    int codeSize = minCodeSize + 1;
    int nextCode = endCode + 1;
    packer.put(clearCode, codeSize);

    int current = -1;
    const int outWidth = width * scale;
    const int outHeight = height * scale;
    for (int y = 0; y < outHeight; y++) {
        const uint8_t *row = indices.data() + size_t(y / scale) * width;
        for (int x = 0; x < outWidth; x++) {
            const int index = row[x / scale];
            if (current < 0) {
                current = index;
                continue;
            }
            const uint16_t extended = extensions[size_t(current) * stride + index];
            if (extended != 0) {
                current = extended;
                continue;
            }
            packer.put(current, codeSize);
            if (nextCode < maxCodes) {
                extensions[size_t(current) * stride + index] = uint16_t(nextCode);
                if (nextCode == (1 << codeSize)) codeSize++;
                nextCode++;
            } else {
                packer.put(clearCode, codeSize);
                std::fill(extensions.begin(), extensions.end(), 0);
                codeSize = minCodeSize + 1;
                nextCode = endCode + 1;
            }
            current = index;
        }
    }
    packer.put(current, codeSize);
    packer.put(endCode, codeSize);
    packer.end();
    writeBytes(data.data(), data.size());
}

} // namespace orvane_platform
