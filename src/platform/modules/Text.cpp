// Fonts and text: the built-in font, TrueType fonts loaded and uploaded,
// UTF-8 decoding, measuring and glyph placement with raylib 3.0's rules.
#include "modules/Text.h"
#include "formats/Allocation.h"
#include "formats/DefaultFont.h"
#include "formats/FileReading.h"
#include "formats/FontRasteriser.h"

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
    if (defaultFont.recs != nullptr)
        return;
    DefaultFontData data = buildDefaultFont();
    defaultFont = data.font;
    defaultAtlas = data.atlas;
}

// A font file past this size is not one the game can use; it is not read at all.
const size_t largestFontFile = 32u << 20;

// false, and *failure says why, when the font cannot be used at all.
bool loadTrueType(const char* fileName, int fontSize, const int* fontChars, int count, Font* font, std::string* failure)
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

int glyphIndex(const Font& font, int codepoint)
{
    for (int i = 0; i < font.charsCount; i++) {
        if (font.chars[i].value == codepoint)
            return i;
    }
    // A font with fewer glyphs than the fallback index gets its first glyph.
    return fallbackGlyphIndex < font.charsCount ? fallbackGlyphIndex : 0;
}

// One codepoint from text[*i], advancing *i; invalid sequences count one byte.
int nextCodepoint(const char* text, int* i)
{
    int bytes = 0;
    const int cp = GetNextCodepoint(text + *i, &bytes);
    *i += cp == '?' ? 1 : bytes;
    return cp;
}

bool usable(const Font& font)
{
    return font.charsCount > 0 && font.chars != nullptr && font.recs != nullptr;
}

void drawGlyph(const Font& font, int index, float x, float y, float scale, Color tint)
{
    const Rectangle rec = font.recs[index];
    const CharInfo& ch = font.chars[index];
    const Rectangle dest = {x + ch.offsetX * scale, y + ch.offsetY * scale, rec.width * scale, rec.height * scale};
    DrawTexturePro(font.texture, rec, dest, Vector2{0.0f, 0.0f}, 0.0f, tint);
}

} // namespace

void loadDefaultFont()
{
    ensureDefaultFontData();
    if (defaultFont.texture.id == 0)
        defaultFont.texture = LoadTextureFromImage(defaultAtlas);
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

Font LoadFont(const char* fileName)
{
    return LoadFontEx(fileName, 32, nullptr, 95);
}

Font LoadFontEx(const char* fileName, int fontSize, int* fontChars, int charsCount)
{
    if (fileName == nullptr)
        fileName = "";
    if (charsCount <= 0) {
        charsCount = 95;
        fontChars = nullptr;
    }
    const char* dot = strrchr(fileName, '.');
    const bool trueType = dot != nullptr && (strcasecmp(dot, ".ttf") == 0 || strcasecmp(dot, ".otf") == 0);
    Font font = {};
    std::string failure = "not a .ttf or .otf file";
    if (!trueType || !loadTrueType(fileName, fontSize, fontChars, charsCount, &font, &failure)) {
        TraceLog(LOG_WARNING, "FONT: [%s] Failed to load font (%s), using the default font", fileName, failure.c_str());
        return GetFontDefault();
    }
    return font;
}

void UnloadFont(Font font)
{
    if (font.recs == defaultFont.recs || font.chars == nullptr)
        return;
    UnloadTexture(font.texture);
    freeGlyphs(&font);
}

void DrawText(const char* text, int posX, int posY, int fontSize, Color color)
{
    if (fontSize < 10)
        fontSize = 10;
    DrawTextEx(GetFontDefault(), text, Vector2{(float)posX, (float)posY}, (float)fontSize, (float)(fontSize / 10),
               color);
}

void DrawTextEx(Font font, const char* text, Vector2 position, float fontSize, float spacing, Color tint)
{
    if (text == nullptr || !usable(font))
        return;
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
        if (cp != ' ' && cp != '\t')
            drawGlyph(font, index, position.x + penX, position.y + lineY, scale, tint);
        const int advance = font.chars[index].advanceX;
        penX += (advance == 0 ? font.recs[index].width * scale : advance * scale) + spacing;
    }
}

// Word wrap decides each line in a measuring pass, then draws it; see the
// notes on each branch for where lines break.
void DrawTextRec(Font font, const char* text, Rectangle rec, float fontSize, float spacing, bool wordWrap, Color tint)
{
    if (text == nullptr || !usable(font))
        return;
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
        if (cp == '?')
            next = 1;
        i += next - 1;

        int glyphWidth = 0;
        if (cp != '\n') {
            const int advance = font.chars[index].advanceX;
            glyphWidth =
                advance == 0 ? (int)(font.recs[index].width * scale + spacing) : (int)(advance * scale + spacing);
        }

        if (measuring) {
            // Remember the last break character; one at byte 0 does not count.
            if (cp == ' ' || cp == '\t' || cp == '\n')
                endLine = i;
            if (penX + glyphWidth + 1 >= rec.width) {
                endLine = endLine < 1 ? i : endLine;
                // An overflowing space ends the line before itself and so
                // starts the next one.
                if (i == endLine)
                    endLine -= next;
                // A break only at the line's first character does not help.
                if (startLine + next == endLine)
                    endLine = i - next;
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
                if (lineY + glyphRows > rec.height)
                    break;
                if (cp != ' ' && cp != '\t')
                    drawGlyph(font, index, rec.x + penX, rec.y + lineY, scale, tint);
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

int MeasureText(const char* text, int fontSize)
{
    if (fontSize < 10)
        fontSize = 10;
    return (int)MeasureTextEx(GetFontDefault(), text, (float)fontSize, (float)(fontSize / 10)).x;
}

// Widest line in unscaled units plus spacing for the line with the most
// characters (which need not be the widest one).
Vector2 MeasureTextEx(Font font, const char* text, float fontSize, float spacing)
{
    if (text == nullptr || !usable(font))
        return Vector2{0.0f, 0.0f};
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
            const CharInfo& ch = font.chars[index];
            lineWidth += ch.advanceX != 0 ? (float)ch.advanceX : font.recs[index].width + (float)ch.offsetX;
        } else {
            if (maxWidth < lineWidth)
                maxWidth = lineWidth;
            lineChars = 0;
            lineWidth = 0.0f;
            height += font.baseSize * 1.5f;
        }
        if (maxChars < lineChars)
            maxChars = lineChars;
    }
    if (maxWidth < lineWidth)
        maxWidth = lineWidth;
    return Vector2{maxWidth * scale + (float)(maxChars - 1) * spacing, height * scale};
}

int GetGlyphIndex(Font font, int codepoint)
{
    return glyphIndex(font, codepoint);
}

// UTF-8 decoding; anything malformed is '?' consuming one byte.
int GetNextCodepoint(const char* text, int* bytesProcessed)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    *bytesProcessed = 1;
    if (p[0] < 0x80)
        return p[0];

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
        if ((p[k] & 0xC0) != 0x80)
            return '?';
        cp = (cp << 6) | (p[k] & 0x3F);
    }
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return '?';
    *bytesProcessed = length;
    return cp;
}
