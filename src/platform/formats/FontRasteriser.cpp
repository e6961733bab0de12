// TrueType fonts rasterised through stb_truetype into glyph images and one GRAY_ALPHA atlas, on
// the CPU only: the text module uploads the atlas.
#include "formats/FontRasteriser.h"

#include "formats/Allocation.h"
#include "formats/TrueTypeValidator.h"

#include <stb/stb_truetype.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace orvane_platform {
namespace {

// Atlas side limit: a texture every GL driver we run on takes.
const int largestAtlas = 4096;
const int atlasPadding = 2;

// What the rasteriser reports for a glyph: no negative size, nothing beyond a few times the
// requested size, so the atlas arithmetic stays small.
bool glyphInLimits(int width, int height, int offsetX, int offsetY, int advance, int fontSize)
{
    const int limit = 4 * fontSize + 2;
    return width >= 0 && width <= limit && height >= 0 && height <= limit && offsetX >= -limit && offsetX <= limit &&
           offsetY >= -limit && offsetY <= limit && advance >= 0 && advance <= limit;
}

// Side of the square power-of-two atlas raylib 3.0 picks for these glyph images (padding 2),
// or 0 when it would pass the largest atlas.
int atlasSize(const CharInfo* chars, int count)
{
    float requiredArea = 0;
    for (int i = 0; i < count; i++) {
        requiredArea += (float)((chars[i].image.width + 2 * atlasPadding) * (chars[i].image.height + 2 * atlasPadding));
    }
    const float guessSize = sqrtf(requiredArea) * 1.3f;
    const float size = powf(2, ceilf(logf(guessSize) / logf(2)));
    return size <= (float)largestAtlas ? (int)size : 0;
}

// Packs glyph images into the zeroed atlas in rows, exactly as raylib 3.0 lays it out: a
// GRAYSCALE coverage image.
void packAtlas(CharInfo* chars, Rectangle* recs, int count, int fontSize, Image* atlas)
{
    const int padding = atlasPadding;
    const int size = atlas->width;
    unsigned char* dst = static_cast<unsigned char*>(atlas->data);
    int offsetX = padding;
    int offsetY = padding;
    for (int i = 0; i < count; i++) {
        const Image& glyph = chars[i].image;
        const unsigned char* src = static_cast<const unsigned char*>(glyph.data);
        // Clipped copy: the row-break test below only looks at the glyph just
        // placed, so a wider next glyph could otherwise run past the atlas.
        for (int y = 0; y < glyph.height && offsetY + y < size; y++) {
            for (int x = 0; x < glyph.width && offsetX + x < size; x++) {
                dst[(size_t)(offsetY + y) * size + offsetX + x] = src[y * glyph.width + x];
            }
        }
        recs[i] = Rectangle{(float)offsetX, (float)offsetY, (float)glyph.width, (float)glyph.height};
        offsetX += glyph.width + 2 * padding;
        if (offsetX >= size - glyph.width - padding) {
            offsetX = padding;
            offsetY += fontSize + 2 * padding;
            // Later glyphs keep empty rectangles and draw nothing.
            if (offsetY > size - fontSize - padding)
                break;
        }
    }
}

// GRAY_ALPHA copy of an atlas region (the atlas is GRAY_ALPHA); a region the packer clipped at
// the atlas edge is copied as far as the atlas goes. No data when memory ran out.
Image copyRegion(const Image& atlas, Rectangle rec)
{
    const int w = (int)rec.width;
    const int h = (int)rec.height;
    const int x = (int)rec.x;
    std::string failure;
    Image out = {allocate((size_t)(w > 0 ? w : 1) * (h > 0 ? h : 1), 2, &failure), w, h, 1, UNCOMPRESSED_GRAY_ALPHA};
    if (out.data == nullptr)
        return Image{};
    const unsigned char* src = static_cast<const unsigned char*>(atlas.data);
    unsigned char* dst = static_cast<unsigned char*>(out.data);
    const int rowWidth = x + w <= atlas.width ? w : atlas.width - x;
    for (int y = 0; y < h && rowWidth > 0; y++) {
        const int sy = (int)rec.y + y;
        if (sy >= atlas.height)
            break;
        memcpy(dst + (size_t)y * w * 2, src + ((size_t)sy * atlas.width + x) * 2, (size_t)rowWidth * 2);
    }
    return out;
}

} // namespace

bool rasteriseTrueType(const unsigned char* data, size_t size, int fontSize, const int* fontChars, int count,
                       Font* font, Image* atlas, std::string* failure, GlyphsReplaced* replaced)
{
    *replaced = GlyphsReplaced{};
    // Each glyph takes at least its padding in the atlas.
    const int mostGlyphs = largestAtlas / (2 * atlasPadding) * (largestAtlas / (2 * atlasPadding));
    if (fontSize <= 0 || fontSize > largestAtlas) {
        *failure = "size " + std::to_string(fontSize) + " is outside 1.." + std::to_string(largestAtlas);
        return false;
    }
    if (count <= 0 || count > mostGlyphs) {
        *failure = std::to_string(count) + " characters do not fit one atlas";
        return false;
    }
    TrueTypeValidator validator(data, size);
    stbtt_fontinfo info;
    if (!validator.initFont(&info)) {
        *failure = validator.failure();
        return false;
    }

    // Pixel height is ascent - descent, not the em size.
    const float scale = stbtt_ScaleForPixelHeight(&info, (float)fontSize);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);

    // A glyph's metrics and bitmap size; false when they pass what one glyph can be.
    auto plan = [&](int glyph, CharInfo* ch) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        int advance = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, nullptr);
        ch->advanceX = (int)((float)advance * scale);
        ch->offsetX = x0;
        ch->offsetY = y0 + (int)((float)ascent * scale);
        ch->image = Image{nullptr, x1 - x0, y1 - y0, 1, UNCOMPRESSED_GRAYSCALE};
        return glyphInLimits(x1 - x0, y1 - y0, x0, y0, ch->advanceX, fontSize);
    };
    // A glyph that cannot be drawn is drawn as the font's missing-glyph box (glyph 0), or left
    // blank when that one cannot be drawn either.
    CharInfo missing = {};
    const bool missingDrawable = validator.glyphSafe(0) && plan(0, &missing);
    auto replace = [&](CharInfo* ch, const std::string& why) {
        if (replaced->count++ == 0)
            replaced->firstReason = why;
        const int value = ch->value;
        *ch = missingDrawable ? missing : CharInfo{};
        ch->value = value;
        return missingDrawable ? 0 : -1;
    };

    // First every glyph's metrics and bitmap size, so nothing is rasterised for a font that fails.
    std::vector<CharInfo> planned((size_t)count);
    std::vector<int> glyphs((size_t)count);
    for (int i = 0; i < count; i++) {
        CharInfo& ch = planned[i];
        ch.value = fontChars != nullptr ? fontChars[i] : 32 + i;
        glyphs[i] = validator.checkedGlyph(info, ch.value);
        if (glyphs[i] < 0) {
            glyphs[i] = replace(&ch, validator.failure());
        } else if (!plan(glyphs[i], &ch)) {
            glyphs[i] = replace(&ch, "glyf: glyph " + std::to_string(glyphs[i]) + " is far larger than the font size");
        }
        if (ch.value == 32) {
            // Blank cell so the space still takes room in the atlas.
            ch.image.width = ch.advanceX;
            ch.image.height = fontSize;
            ch.offsetX = 0;
        }
    }
    const int side = atlasSize(planned.data(), count);
    if (side == 0) {
        *failure = "its glyphs at size " + std::to_string(fontSize) + " do not fit a " + std::to_string(largestAtlas) +
                   " pixel atlas";
        return false;
    }

    CharInfo* chars = static_cast<CharInfo*>(allocate((size_t)count, sizeof(CharInfo), failure));
    Rectangle* recs = static_cast<Rectangle*>(allocate((size_t)count, sizeof(Rectangle), failure));
    Image coverage = {allocate((size_t)side * side, 1, failure), side, side, 1, UNCOMPRESSED_GRAYSCALE};
    *atlas = Image{allocate((size_t)side * side, 2, failure), side, side, 1, UNCOMPRESSED_GRAY_ALPHA};
    bool ok = chars != nullptr && recs != nullptr && coverage.data != nullptr && atlas->data != nullptr;
    for (int i = 0; ok && i < count; i++) {
        CharInfo& ch = chars[i];
        ch = planned[i];
        const int w = ch.image.width;
        const int h = ch.image.height;
        ch.image.data = allocate((size_t)(w > 0 ? w : 1) * (h > 0 ? h : 1), 1, failure);
        ok = ch.image.data != nullptr;
        // A glyph without contours is never rasterised: stb_truetype would hand back unwritten pixels.
        if (!ok || ch.value == 32 || glyphs[i] < 0 || stbtt_IsGlyphEmpty(&info, glyphs[i]))
            continue;
        int width = 0, height = 0, offsetX = 0, offsetY = 0;
        unsigned char* bitmap =
            stbtt_GetGlyphBitmap(&info, scale, scale, glyphs[i], &width, &height, &offsetX, &offsetY);
        // Only the very bitmap size checked above is copied.
        if (bitmap != nullptr && width == w && height == h)
            memcpy(ch.image.data, bitmap, (size_t)w * h);
        stbtt_FreeBitmap(bitmap, nullptr);
    }
    if (ok) {
        packAtlas(chars, recs, count, fontSize, &coverage);
        // White ink with coverage as alpha.
        const unsigned char* c = static_cast<const unsigned char*>(coverage.data);
        unsigned char* a = static_cast<unsigned char*>(atlas->data);
        for (size_t i = 0; i < (size_t)side * side; i++) {
            a[2 * i] = 255;
            a[2 * i + 1] = c[i];
        }
    }
    for (int i = 0; chars != nullptr && i < count; i++) {
        UnloadImage(chars[i].image);
        chars[i].image = ok ? copyRegion(*atlas, recs[i]) : Image{};
        ok = ok && chars[i].image.data != nullptr;
    }
    UnloadImage(coverage);
    if (!ok) {
        *failure = "too large for memory: " + *failure;
        for (int i = 0; chars != nullptr && i < count; i++)
            UnloadImage(chars[i].image);
        RL_FREE(chars);
        RL_FREE(recs);
        UnloadImage(*atlas);
        *atlas = Image{};
        return false;
    }

    *font = Font{};
    font->baseSize = fontSize;
    font->charsCount = count;
    font->recs = recs;
    font->chars = chars;
    return true;
}

void freeGlyphs(Font* font)
{
    for (int i = 0; i < font->charsCount; i++)
        UnloadImage(font->chars[i].image);
    RL_FREE(font->chars);
    RL_FREE(font->recs);
    font->chars = nullptr;
    font->recs = nullptr;
    font->charsCount = 0;
}

} // namespace orvane_platform
