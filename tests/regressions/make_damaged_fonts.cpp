// Writes damaged copies of the game's pixel font and of a Debian font with composite glyphs
// (DejaVu Sans), each with one field changed, for the font loader's regression cases:
// make_damaged_fonts <font.ttf> <composite font.ttf> <output folder>.
// Every case is a fault a fuzzed or hand-broken font showed; the tests load each file.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

struct Font {
    std::vector<unsigned char> bytes;
    std::map<std::string, size_t> tables; // tag -> offset
};

[[noreturn]] void fail(const std::string& why)
{
    fprintf(stderr, "make_damaged_fonts: %s\n", why.c_str());
    exit(1);
}

size_t readUnsigned(const Font& font, size_t at, int width)
{
    if (at + width > font.bytes.size())
        fail("the font is shorter than its tables say");
    size_t value = 0;
    for (int i = 0; i < width; i++)
        value = value << 8 | font.bytes[at + i];
    return value;
}

size_t table(const Font& font, const char* tag)
{
    auto found = font.tables.find(tag);
    if (found == font.tables.end())
        fail(std::string("no ") + tag + " table");
    return found->second;
}

// Glyph of a codepoint through the format 4 subtable of the first cmap record.
size_t glyphOf(const Font& font, unsigned codepoint)
{
    const size_t sub = table(font, "cmap") + readUnsigned(font, table(font, "cmap") + 8, 4);
    const size_t segments = readUnsigned(font, sub + 6, 2) / 2;
    for (size_t s = 0; s < segments; s++) {
        const size_t last = readUnsigned(font, sub + 14 + 2 * s, 2);
        const size_t first = readUnsigned(font, sub + 16 + 2 * segments + 2 * s, 2);
        const size_t delta = readUnsigned(font, sub + 16 + 4 * segments + 2 * s, 2);
        if (codepoint >= first && codepoint <= last)
            return (codepoint + delta) & 0xFFFF;
    }
    fail("codepoint not in the font");
}

// Start of a glyph's outline (long loca offsets, as our font writes them).
size_t glyphData(const Font& font, unsigned codepoint)
{
    return table(font, "glyf") + readUnsigned(font, table(font, "loca") + 4 * glyphOf(font, codepoint), 4);
}

size_t cmapSubtable(const Font& font)
{
    return table(font, "cmap") + readUnsigned(font, table(font, "cmap") + 8, 4);
}

size_t lastEndPoint(const Font& font, unsigned codepoint)
{
    const size_t glyph = glyphData(font, codepoint);
    return glyph + 10 + 2 * (readUnsigned(font, glyph, 2) - 1);
}

// First x delta of a simple glyph: after the end points, the instructions and the flags.
size_t firstXDelta(const Font& font, unsigned codepoint)
{
    const size_t glyph = glyphData(font, codepoint);
    const size_t contours = readUnsigned(font, glyph, 2);
    const size_t points = readUnsigned(font, lastEndPoint(font, codepoint), 2) + 1;
    size_t at = glyph + 10 + 2 * contours;
    at += 2 + readUnsigned(font, at, 2);
    for (size_t i = 0; i < points; i++) {
        const size_t flag = font.bytes[at++];
        if (flag & 0x08)
            i += font.bytes[at++];
    }
    return at;
}

struct Damage {
    const char* name;
    size_t (*where)(const Font& font);
    int width; // bytes written, big-endian
    size_t value;
    size_t (*computed)(const Font& font) = nullptr; // the value, when it depends on the font
};

const Damage damages[] = {
    // The table directory claims more tables than the file holds.
    {"directory_past_file", [](const Font&) -> size_t { return 4; }, 2, 0xFFFF},
    // One loca byte: 'A' starts far past the end of the file.
    {"loca_past_file", [](const Font& f) { return table(f, "loca") + 4 * glyphOf(f, 'A'); }, 1, 0x7F},
    // 'A' with xMin past xMax: a negative bitmap width.
    {"glyph_width_negative", [](const Font& f) { return glyphData(f, 'A') + 2; }, 1, 0x7F},
    // 'A' with yMin near -32768: a bitmap far taller than the requested size.
    {"glyph_height_huge", [](const Font& f) { return glyphData(f, 'A') + 4; }, 1, 0x80},
    // The space's advance near 32767 units: the blank cell alone would need a huge atlas.
    {"space_advance_huge", [](const Font& f) { return table(f, "hmtx") + 4 * glyphOf(f, ' '); }, 1, 0x7F},
    // 'A' moving the pen backwards.
    {"advance_negative", [](const Font& f) { return table(f, "hmtx") + 4 * glyphOf(f, 'A'); }, 1, 0xFF},
    // 'A' ending its last contour at point 65535: flags and coordinates run past the glyph.
    {"point_count_huge", [](const Font& f) { return lastEndPoint(f, 'A'); }, 2, 0xFFFF},
    // 'A' with its first point far right of its bounding box.
    {"point_outside_box", [](const Font& f) { return firstXDelta(f, 'A'); }, 1, 0x40},
    // A cmap subtable format stb_truetype asserts on.
    {"cmap_format_unsupported", [](const Font& f) { return cmapSubtable(f); }, 2, 2},
    // A search range that sends the cmap binary search past its segment array.
    {"cmap_search_range_wrong", [](const Font& f) { return cmapSubtable(f) + 8; }, 2, 0xFFFE},
    // Ascent below descent: the pixel scale would divide by a negative line height.
    {"line_height_negative", [](const Font& f) { return table(f, "hhea") + 4; }, 1, 0x80},
    // No long horizontal metrics: stb_truetype would read the one before hmtx.
    {"no_long_metrics", [](const Font& f) { return table(f, "hhea") + 34; }, 2, 0},
    // A font of no glyphs.
    {"no_glyphs", [](const Font& f) { return table(f, "maxp") + 4; }, 2, 0},
};

// DejaVu Sans's C with caron (U+010C): a C (byte offsets) and a caron (word offsets).
const unsigned composite = 0x10C;
size_t firstComponent(const Font& f)
{
    return glyphData(f, composite) + 10;
}

const Damage compositeDamages[] = {
    // The caron's glyph index past the font's glyphs.
    {"component_past_glyphs", [](const Font& f) { return firstComponent(f) + 8; }, 2, 0xFFFF},
    // The C made of itself: stb_truetype would follow it until the stack ran out.
    {"component_of_itself", [](const Font& f) { return firstComponent(f) + 2; }, 2, 0,
     [](const Font& f) { return glyphOf(f, composite); }},
    // The caron moved 32767 units right, far outside the glyph's box.
    {"component_outside_box", [](const Font& f) { return firstComponent(f) + 10; }, 2, 0x7FFF},
    // The C placed by matching points, which stb_truetype asserts on.
    {"component_by_points", [](const Font& f) { return firstComponent(f); }, 2, 0,
     [](const Font& f) { return readUnsigned(f, firstComponent(f), 2) & ~(size_t)2; }},
};

Font readFont(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    Font font{std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {}), {}};
    if (font.bytes.size() < 12)
        fail(std::string("cannot read ") + path);
    const size_t tables = readUnsigned(font, 4, 2);
    for (size_t t = 0; t < tables; t++) {
        const size_t record = 12 + 16 * t;
        if (record + 16 > font.bytes.size())
            fail("the table directory runs past the file");
        font.tables[std::string(reinterpret_cast<const char*>(&font.bytes[record]), 4)] =
            readUnsigned(font, record + 8, 4);
    }
    return font;
}

} // namespace

template <size_t N>
void writeDamaged(const Font& font, const Damage (&list)[N], const std::filesystem::path& out)
{
    for (const Damage& damage : list) {
        Font copy = font;
        const size_t at = damage.where(font);
        const size_t value = damage.computed != nullptr ? damage.computed(font) : damage.value;
        if (at + damage.width > copy.bytes.size())
            fail(std::string(damage.name) + ": field past the end");
        for (int i = 0; i < damage.width; i++) {
            copy.bytes[at + i] = (unsigned char)(value >> (8 * (damage.width - 1 - i)));
        }
        std::ofstream file(out / (std::string(damage.name) + ".ttf"), std::ios::binary);
        file.write(reinterpret_cast<const char*>(copy.bytes.data()), (std::streamsize)copy.bytes.size());
        if (!file)
            fail(std::string("cannot write ") + damage.name);
    }
}

int main(int argc, char** argv)
{
    if (argc != 4)
        fail("usage: make_damaged_fonts <font.ttf> <composite font.ttf> <output folder>");
    const std::filesystem::path out = argv[3];
    std::filesystem::create_directories(out);
    writeDamaged(readFont(argv[1]), damages, out);
    writeDamaged(readFont(argv[2]), compositeDamages, out);
    // A folder where a font file should be.
    std::filesystem::create_directories(out / "directory.ttf");
    return 0;
}
