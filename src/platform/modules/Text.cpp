// Fonts and text: the built-in font, TrueType loading through stb_truetype,
// UTF-8 decoding, measuring and glyph placement with raylib 3.0's rules.
#include "formats/DefaultFont.h"
#include "PlatformInternal.h"
#include "formats/TrueTypeValidator.h"

#include <stb/stb_truetype.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace orvane_platform {
namespace {

// Glyph used when a codepoint is not in the font: an index, not a codepoint.
const int fallbackGlyphIndex = 63;

// CPU side lives for the whole process, so copies of the default font that
// the game keeps never dangle; the texture follows the GL context.
Font defaultFont = {};
Image defaultAtlas = {};

void ensureDefaultFontData()
{
    if (defaultFont.recs != nullptr) return;
    DefaultFontData data = buildDefaultFont();
    defaultFont = data.font;
    defaultAtlas = data.atlas;
}

// A font file past this size is not one the game can use; it is not read at all.
const size_t largestFontFile = 32u << 20;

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
int atlasSize(const CharInfo *chars, int count)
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
void packAtlas(CharInfo *chars, Rectangle *recs, int count, int fontSize, Image *atlas)
{
    const int padding = atlasPadding;
    const int size = atlas->width;
    unsigned char *dst = static_cast<unsigned char *>(atlas->data);
    int offsetX = padding;
    int offsetY = padding;
    for (int i = 0; i < count; i++) {
        const Image &glyph = chars[i].image;
        const unsigned char *src = static_cast<const unsigned char *>(glyph.data);
        // Clipped copy: the row-break test below only looks at the glyph just
        // placed, so a wider next glyph could otherwise run past the atlas.
        for (int y = 0; y < glyph.height && offsetY + y < size; y++) {
            for (int x = 0; x < glyph.width && offsetX + x < size; x++) {
                dst[(size_t)(offsetY + y) * size + offsetX + x] = src[y * glyph.width + x];
            }
        }
        recs[i] = Rectangle{ (float)offsetX, (float)offsetY, (float)glyph.width, (float)glyph.height };
        offsetX += glyph.width + 2 * padding;
        if (offsetX >= size - glyph.width - padding) {
            offsetX = padding;
            offsetY += fontSize + 2 * padding;
            // Later glyphs keep empty rectangles and draw nothing.
            if (offsetY > size - fontSize - padding) break;
        }
    }
}

// GRAY_ALPHA copy of an atlas region (the atlas is GRAY_ALPHA); a region the packer clipped at
// the atlas edge is copied as far as the atlas goes. No data when memory ran out.
Image copyRegion(const Image &atlas, Rectangle rec)
{
    const int w = (int)rec.width;
    const int h = (int)rec.height;
    const int x = (int)rec.x;
    std::string failure;
    Image out = { allocate((size_t)(w > 0 ? w : 1) * (h > 0 ? h : 1), 2, &failure), w, h, 1, UNCOMPRESSED_GRAY_ALPHA };
    if (out.data == nullptr) return Image{};
    const unsigned char *src = static_cast<const unsigned char *>(atlas.data);
    unsigned char *dst = static_cast<unsigned char *>(out.data);
    const int rowWidth = x + w <= atlas.width ? w : atlas.width - x;
    for (int y = 0; y < h && rowWidth > 0; y++) {
        const int sy = (int)rec.y + y;
        if (sy >= atlas.height) break;
        memcpy(dst + (size_t)y * w * 2, src + ((size_t)sy * atlas.width + x) * 2, (size_t)rowWidth * 2);
    }
    return out;
}

// false, and *failure says why, when the font cannot be used at all.
bool loadTrueType(const char *fileName, int fontSize, const int *fontChars, int count, Font *font,
                  std::string *failure)
{
    Allocated file;
    size_t size = 0;
    Image atlas = {};
    GlyphsReplaced replaced;
    if (!readFileBytes(fileName, largestFontFile, &file, &size, failure) ||
        !rasteriseTrueType(file.get(), size, fontSize, fontChars, count, font, &atlas, failure, &replaced)) {
        return false;
    }
    if (replaced.count > 0) {
        TraceLog(LOG_WARNING, "FONT: [%s] %d characters drawn as the missing-glyph box (first: %s)", fileName,
                 replaced.count, replaced.firstReason.c_str());
    }
    font->texture = LoadTextureFromImage(atlas);
    UnloadImage(atlas);
    return true;
}

int glyphIndex(const Font &font, int codepoint)
{
    for (int i = 0; i < font.charsCount; i++) {
        if (font.chars[i].value == codepoint) return i;
    }
    // A font with fewer glyphs than the fallback index gets its first glyph.
    return fallbackGlyphIndex < font.charsCount ? fallbackGlyphIndex : 0;
}

// One codepoint from text[*i], advancing *i; invalid sequences count one byte.
int nextCodepoint(const char *text, int *i)
{
    int bytes = 0;
    const int cp = GetNextCodepoint(text + *i, &bytes);
    *i += cp == '?' ? 1 : bytes;
    return cp;
}

bool usable(const Font &font) { return font.charsCount > 0 && font.chars != nullptr && font.recs != nullptr; }

void drawGlyph(const Font &font, int index, float x, float y, float scale, Color tint)
{
    const Rectangle rec = font.recs[index];
    const CharInfo &ch = font.chars[index];
    const Rectangle dest = { x + ch.offsetX * scale, y + ch.offsetY * scale, rec.width * scale, rec.height * scale };
    DrawTexturePro(font.texture, rec, dest, Vector2{ 0.0f, 0.0f }, 0.0f, tint);
}

} // namespace

bool rasteriseTrueType(const unsigned char *data, size_t size, int fontSize, const int *fontChars, int count,
                       Font *font, Image *atlas, std::string *failure, GlyphsReplaced *replaced)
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
    auto plan = [&](int glyph, CharInfo *ch) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        int advance = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &advance, nullptr);
        ch->advanceX = (int)((float)advance * scale);
        ch->offsetX = x0;
        ch->offsetY = y0 + (int)((float)ascent * scale);
        ch->image = Image{ nullptr, x1 - x0, y1 - y0, 1, UNCOMPRESSED_GRAYSCALE };
        return glyphInLimits(x1 - x0, y1 - y0, x0, y0, ch->advanceX, fontSize);
    };
    // A glyph that cannot be drawn is drawn as the font's missing-glyph box (glyph 0), or left
    // blank when that one cannot be drawn either.
    CharInfo missing = {};
    const bool missingDrawable = validator.glyphSafe(0) && plan(0, &missing);
    auto replace = [&](CharInfo *ch, const std::string &why) {
        if (replaced->count++ == 0) replaced->firstReason = why;
        const int value = ch->value;
        *ch = missingDrawable ? missing : CharInfo{};
        ch->value = value;
        return missingDrawable ? 0 : -1;
    };

    // First every glyph's metrics and bitmap size, so nothing is rasterised for a font that fails.
    std::vector<CharInfo> planned((size_t)count);
    std::vector<int> glyphs((size_t)count);
    for (int i = 0; i < count; i++) {
        CharInfo &ch = planned[i];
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

    CharInfo *chars = static_cast<CharInfo *>(allocate((size_t)count, sizeof(CharInfo), failure));
    Rectangle *recs = static_cast<Rectangle *>(allocate((size_t)count, sizeof(Rectangle), failure));
    Image coverage = { allocate((size_t)side * side, 1, failure), side, side, 1, UNCOMPRESSED_GRAYSCALE };
    *atlas = Image{ allocate((size_t)side * side, 2, failure), side, side, 1, UNCOMPRESSED_GRAY_ALPHA };
    bool ok = chars != nullptr && recs != nullptr && coverage.data != nullptr && atlas->data != nullptr;
    for (int i = 0; ok && i < count; i++) {
        CharInfo &ch = chars[i];
        ch = planned[i];
        const int w = ch.image.width;
        const int h = ch.image.height;
        ch.image.data = allocate((size_t)(w > 0 ? w : 1) * (h > 0 ? h : 1), 1, failure);
        ok = ch.image.data != nullptr;
        // A glyph without contours is never rasterised: stb_truetype would hand back unwritten pixels.
        if (!ok || ch.value == 32 || glyphs[i] < 0 || stbtt_IsGlyphEmpty(&info, glyphs[i])) continue;
        int width = 0, height = 0, offsetX = 0, offsetY = 0;
        unsigned char *bitmap = stbtt_GetGlyphBitmap(&info, scale, scale, glyphs[i], &width, &height, &offsetX, &offsetY);
        // Only the very bitmap size checked above is copied.
        if (bitmap != nullptr && width == w && height == h) memcpy(ch.image.data, bitmap, (size_t)w * h);
        stbtt_FreeBitmap(bitmap, nullptr);
    }
    if (ok) {
        packAtlas(chars, recs, count, fontSize, &coverage);
        // White ink with coverage as alpha.
        const unsigned char *c = static_cast<const unsigned char *>(coverage.data);
        unsigned char *a = static_cast<unsigned char *>(atlas->data);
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
        for (int i = 0; chars != nullptr && i < count; i++) UnloadImage(chars[i].image);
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

void loadDefaultFont()
{
    ensureDefaultFontData();
    if (defaultFont.texture.id == 0) defaultFont.texture = LoadTextureFromImage(defaultAtlas);
}

void unloadDefaultFont()
{
    UnloadTexture(defaultFont.texture);
    defaultFont.texture.id = 0;
}

} // namespace orvane_platform

using namespace orvane_platform;

Font GetFontDefault(void)
{
    ensureDefaultFontData();
    return defaultFont;
}

Font LoadFont(const char *fileName)
{
    return LoadFontEx(fileName, 32, nullptr, 95);
}

Font LoadFontEx(const char *fileName, int fontSize, int *fontChars, int charsCount)
{
    if (fileName == nullptr) fileName = "";
    if (charsCount <= 0) {
        charsCount = 95;
        fontChars = nullptr;
    }
    const char *dot = strrchr(fileName, '.');
    const bool trueType = dot != nullptr && (strcasecmp(dot, ".ttf") == 0 || strcasecmp(dot, ".otf") == 0);
    Font font = {};
    std::string failure = "not a .ttf or .otf file";
    if (!trueType || !loadTrueType(fileName, fontSize, fontChars, charsCount, &font, &failure)) {
        TraceLog(LOG_WARNING, "FONT: [%s] Failed to load font (%s), using the default font", fileName,
                 failure.c_str());
        return GetFontDefault();
    }
    return font;
}

void UnloadFont(Font font)
{
    if (font.recs == defaultFont.recs || font.chars == nullptr) return;
    for (int i = 0; i < font.charsCount; i++) UnloadImage(font.chars[i].image);
    UnloadTexture(font.texture);
    RL_FREE(font.chars);
    RL_FREE(font.recs);
}

void DrawFPS(int posX, int posY)
{
    char text[32];
    snprintf(text, sizeof(text), "%2i FPS", GetFPS());
    DrawText(text, posX, posY, 20, LIME);
}

void DrawText(const char *text, int posX, int posY, int fontSize, Color color)
{
    if (fontSize < 10) fontSize = 10;
    DrawTextEx(GetFontDefault(), text, Vector2{ (float)posX, (float)posY }, (float)fontSize, (float)(fontSize / 10),
               color);
}

void DrawTextEx(Font font, const char *text, Vector2 position, float fontSize, float spacing, Color tint)
{
    if (text == nullptr || !usable(font)) return;
    const int length = (int)strlen(text);
    const float scale = fontSize / (float)font.baseSize;
    const int lineStep = (int)((font.baseSize + font.baseSize / 2) * scale);
    int lineY = 0;
    float penX = 0.0f;
    for (int i = 0; i < length;) {
        const int cp = nextCodepoint(text, &i);
        if (cp == '\n') {
            lineY += lineStep;
            penX = 0.0f;
            continue;
        }
        const int index = glyphIndex(font, cp);
        if (cp != ' ' && cp != '\t') drawGlyph(font, index, position.x + penX, position.y + lineY, scale, tint);
        const int advance = font.chars[index].advanceX;
        penX += (advance == 0 ? font.recs[index].width * scale : advance * scale) + spacing;
    }
}

// Word wrap decides each line in a measuring pass, then draws it; see the
// notes on each branch for where lines break.
void DrawTextRec(Font font, const char *text, Rectangle rec, float fontSize, float spacing, bool wordWrap,
                 Color tint)
{
    if (text == nullptr || !usable(font)) return;
    const int length = (int)strlen(text);
    const float scale = fontSize / (float)font.baseSize;
    const int lineStep = (int)((font.baseSize + font.baseSize / 2) * scale);
    const int glyphRows = (int)(font.baseSize * scale);

    bool measuring = wordWrap;
    int startLine = -1; // byte index of the previous line's last character
    int endLine = -1;   // byte index of this line's last character
    float penX = 0.0f;
    int lineY = 0;

    for (int i = 0; i < length; i++) {
        int next = 0;
        const int cp = GetNextCodepoint(text + i, &next);
        const int index = glyphIndex(font, cp);
        if (cp == '?') next = 1;
        i += next - 1;

        int glyphWidth = 0;
        if (cp != '\n') {
            const int advance = font.chars[index].advanceX;
            glyphWidth = advance == 0 ? (int)(font.recs[index].width * scale + spacing)
                                      : (int)(advance * scale + spacing);
        }

        if (measuring) {
            // Remember the last break character; one at byte 0 does not count.
            if (cp == ' ' || cp == '\t' || cp == '\n') endLine = i;
            if (penX + glyphWidth + 1 >= rec.width) {
                endLine = endLine < 1 ? i : endLine;
                // An overflowing space ends the line before itself and so
                // starts the next one.
                if (i == endLine) endLine -= next;
                // A break only at the line's first character does not help.
                if (startLine + next == endLine) endLine = i - next;
                measuring = false;
            } else if (i + 1 == length) {
                endLine = i;
                measuring = false;
            } else if (cp == '\n') {
                measuring = false;
            }
            if (!measuring) {
                // Draw the line just measured: restart after the previous end.
                penX = 0.0f;
                i = startLine;
                glyphWidth = 0;
            }
        } else {
            if (cp == '\n') {
                if (!wordWrap) {
                    lineY += lineStep;
                    penX = 0.0f;
                }
            } else {
                if (!wordWrap && penX + glyphWidth + 1 >= rec.width) {
                    lineY += lineStep;
                    penX = 0.0f;
                }
                // The first line that would pass the bottom stops all drawing.
                if (lineY + glyphRows > rec.height) break;
                if (cp != ' ' && cp != '\t') drawGlyph(font, index, rec.x + penX, rec.y + lineY, scale, tint);
            }
            if (wordWrap && i == endLine) {
                lineY += lineStep;
                penX = 0.0f;
                startLine = endLine;
                endLine = -1;
                glyphWidth = 0;
                measuring = true;
            }
        }
        penX += glyphWidth;
    }
}

int MeasureText(const char *text, int fontSize)
{
    if (fontSize < 10) fontSize = 10;
    return (int)MeasureTextEx(GetFontDefault(), text, (float)fontSize, (float)(fontSize / 10)).x;
}

// Widest line in unscaled units plus spacing for the line with the most
// characters (which need not be the widest one).
Vector2 MeasureTextEx(Font font, const char *text, float fontSize, float spacing)
{
    if (text == nullptr || !usable(font)) return Vector2{ 0.0f, 0.0f };
    const int length = (int)strlen(text);
    const float scale = fontSize / (float)font.baseSize;
    int lineChars = 0;
    int maxChars = 0;
    float lineWidth = 0.0f;
    float maxWidth = 0.0f;
    float height = (float)font.baseSize;
    for (int i = 0; i < length;) {
        const int cp = nextCodepoint(text, &i);
        lineChars++;
        if (cp != '\n') {
            const int index = glyphIndex(font, cp);
            const CharInfo &ch = font.chars[index];
            lineWidth += ch.advanceX != 0 ? (float)ch.advanceX : font.recs[index].width + (float)ch.offsetX;
        } else {
            if (maxWidth < lineWidth) maxWidth = lineWidth;
            lineChars = 0;
            lineWidth = 0.0f;
            height += font.baseSize * 1.5f;
        }
        if (maxChars < lineChars) maxChars = lineChars;
    }
    if (maxWidth < lineWidth) maxWidth = lineWidth;
    return Vector2{ maxWidth * scale + (float)(maxChars - 1) * spacing, height * scale };
}

int GetGlyphIndex(Font font, int codepoint) { return glyphIndex(font, codepoint); }

// UTF-8 decoding; anything malformed is '?' consuming one byte.
int GetNextCodepoint(const char *text, int *bytesProcessed)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(text);
    *bytesProcessed = 1;
    if (p[0] < 0x80) return p[0];

    int length = 0;
    int cp = 0;
    int minimum = 0;
    if ((p[0] & 0xE0) == 0xC0) {
        length = 2;
        cp = p[0] & 0x1F;
        minimum = 0x80;
    } else if ((p[0] & 0xF0) == 0xE0) {
        length = 3;
        cp = p[0] & 0x0F;
        minimum = 0x800;
    } else if ((p[0] & 0xF8) == 0xF0) {
        length = 4;
        cp = p[0] & 0x07;
        minimum = 0x10000;
    } else {
        return '?';
    }
    for (int k = 1; k < length; k++) {
        if ((p[k] & 0xC0) != 0x80) return '?';
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return '?';
    *bytesProcessed = length;
    return cp;
}
