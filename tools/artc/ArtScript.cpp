/*
 * Paints one canvas by carrying out script statements in the order they are read. run() reads a
 * file and hands each statement to command(), which picks the work by its first word; an include
 * calls run() again on the same object, so keys, sprites and canvas carry over between files.
 * Sprites hold key characters and not colours, so they take whatever keys are set when they are
 * painted. The code after a reader.fail() relies on that call not returning.
 */
#include "ArtScript.h"

#include "SourceReader.h"

#include <cmath>

namespace orvane_tools {

namespace {

// Turns "art/a.art" into "art" and "a.art" into ".", so that appending "/" and a name gives a path
// beside the given file.
std::string directoryOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

// Keeps references to the palette and glyphs, so both must outlive this object.
ArtScript::ArtScript(const Palette& palette, const GlyphSet& glyphs, std::string imageDir)
    : palette(palette),
      glyphs(glyphs),
      imageDir(std::move(imageDir))
{
}

void ArtScript::run(const std::string& path)
{
    SourceReader reader(path);
    std::vector<std::string> words;
    while (reader.nextStatement(words)) {
        command(reader, words);
    }
}

Rgba ArtScript::colour(const SourceReader& reader, const std::string& name) const
{
    // Asking first lets the error come from the reader; palette.get() would throw without it.
    if (!palette.has(name)) {
        reader.fail("unknown colour \"" + name + "\" (see assets/palette.txt)");
    }
    return palette.get(name);
}

const PixelGrid& ArtScript::sprite(const SourceReader& reader, const std::string& name) const
{
    auto found = sprites.find(name);
    if (found == sprites.end()) {
        reader.fail("unknown sprite \"" + name + "\"");
    }
    return found->second;
}

void ArtScript::command(SourceReader& reader, const std::vector<std::string>& words)
{
    const std::string& op = words[0];
    // The count includes the command word: rect has five arguments and expects 6.
    auto expect = [&](size_t count, const char* usage) {
        if (words.size() != count) {
            reader.fail(std::string("usage: ") + usage);
        }
    };
    // Indexes words unchecked, so call it after the word count has been tested.
    auto num = [&](size_t i) { return SourceReader::toInt(reader, words[i]); };

    if (op == "include") {
        expect(2, "include <file relative to this one>");
        run(directoryOf(reader.path()) + "/" + words[1]);
        return;
    }
    if (op == "key") {
        expect(3, "key <character> <colour>");
        if (words[1].size() != 1 || words[1] == ".") {
            reader.fail("a key is one character other than '.'");
        }
        // Setting a key again affects only grids and sprites painted afterwards.
        keys[words[1][0]] = colour(reader, words[2]);
        return;
    }
    if (op == "sprite") {
        expect(2, "sprite <name>, grid rows, end");
        sprites[words[1]] = PixelGrid(reader.readGrid());
        return;
    }
    if (op == "size") {
        expect(4, "size <width> <height> <colour>");
        // A second size replaces the canvas and drops what was painted so far.
        canvas = PixelImage(num(1), num(2), colour(reader, words[3]));
        sized = true;
        return;
    }
    // Stands below include, key, sprite and size, which work without a canvas.
    if (!sized) {
        reader.fail("the picture needs a size before \"" + op + "\"");
    }
    if (op == "rect") {
        expect(6, "rect <x> <y> <w> <h> <colour>");
        Rgba c = colour(reader, words[5]);
        // With x 2, y 3, w 4 and h 1 this fills x 2 to 5 on row 3; a width or height of zero or
        // less paints nothing.
        for (int y = num(2); y < num(2) + num(4); y++) {
            for (int x = num(1); x < num(1) + num(3); x++) {
                canvas.set(x, y, c);
            }
        }
    } else if (op == "dither") {
        expect(7, "dither <x> <y> <w> <h> <colour on even x+y> <colour on odd x+y>");
        Rgba even = colour(reader, words[5]);
        Rgba odd = colour(reader, words[6]);
        for (int y = num(2); y < num(2) + num(4); y++) {
            for (int x = num(1); x < num(1) + num(3); x++) {
                // Parity comes from picture coordinates, not the rectangle's corner, so
                // neighbouring dithers join without a seam.
                canvas.set(x, y, (x + y) % 2 == 0 ? even : odd);
            }
        }
    } else if (op == "hline" || op == "vline") {
        expect(5, "hline|vline <x> <y> <length> <colour>");
        Rgba c = colour(reader, words[4]);
        for (int i = 0; i < num(3); i++) {
            canvas.set(num(1) + (op == "hline" ? i : 0), num(2) + (op == "vline" ? i : 0), c);
        }
    } else if (op == "pixels") {
        if (words.size() < 3) {
            reader.fail("usage: pixels <colour> <x>,<y> ...");
        }
        Rgba c = colour(reader, words[1]);
        for (size_t i = 2; i < words.size(); i++) {
            size_t comma = words[i].find(',');
            if (comma == std::string::npos) {
                reader.fail("pixel positions are written x,y");
            }
            canvas.set(SourceReader::toInt(reader, words[i].substr(0, comma)),
                       SourceReader::toInt(reader, words[i].substr(comma + 1)), c);
        }
    } else if (op == "disc") {
        // Centre and radius in pixel-edge units: (32,32) is the corner shared by the four
        // middle pixels of a 64x64 picture. A pixel is inside when its centre is.
        expect(5, "disc <centre x> <centre y> <radius> <colour>");
        float cx = SourceReader::toFloat(reader, words[1]);
        float cy = SourceReader::toFloat(reader, words[2]);
        float r = SourceReader::toFloat(reader, words[3]);
        Rgba c = colour(reader, words[4]);
        for (int y = 0; y < canvas.height(); y++) {
            for (int x = 0; x < canvas.width(); x++) {
                float dx = x + 0.5f - cx;
                float dy = y + 0.5f - cy;
                // Comparing squares avoids a root. With centre (32,32) and radius 1, pixel (31,31)
                // gives 0.25 + 0.25 and is painted, while (30,31) gives 2.25 + 0.25 and is not.
                if (dx * dx + dy * dy <= r * r) {
                    canvas.set(x, y, c);
                }
            }
        }
    } else if (op == "grid") {
        expect(3, "grid <x> <y>, grid rows, end");
        PixelGrid(reader.readGrid()).paint(canvas, num(1), num(2), keys, reader);
    } else if (op == "place") {
        if (words.size() != 4 && !(words.size() == 5 && words[4] == "mirrored")) {
            reader.fail("usage: place <sprite> <x> <y> [mirrored]");
        }
        sprite(reader, words[1]).paint(canvas, num(2), num(3), keys, reader, words.size() == 5);
    } else if (op == "tile") {
        expect(6, "tile <sprite> <x> <y> <w> <h>");
        const PixelGrid& tileSprite = sprite(reader, words[1]);
        // Tiles go to a separate area first, which cuts those overrunning its right or bottom
        // edge: a sprite 5 wide in a width of 12 starts at 0, 5 and 10 and shows two columns the
        // last time.
        PixelImage tileArea(num(4), num(5));
        for (int y = 0; y < num(5); y += tileSprite.height()) {
            for (int x = 0; x < num(4); x += tileSprite.width()) {
                tileSprite.paint(tileArea, x, y, keys, reader);
            }
        }
        for (int y = 0; y < num(5); y++) {
            for (int x = 0; x < num(4); x++) {
                // Fully transparent cells are left out, so a "clear" key in a tile keeps the
                // canvas below, where place would cut a hole.
                if (tileArea.get(x, y).a != 0) {
                    canvas.set(num(2) + x, num(3) + y, tileArea.get(x, y));
                }
            }
        }
    } else if (op == "text" || op == "ctext") {
        // ctext centres the line on x (the left edge is x - (width - 1) / 2, rounded down).
        expect(5, "text|ctext <x> <y> <colour> \"words\"");
        int x = num(1);
        if (op == "ctext") {
            // Text widths are 4n - 1, so three characters are 11 wide and move x left by 5:
            // centred on 20 they span 15 to 25.
            x -= (GlyphSet::textWidth(words[4]) - 1) / 2;
        }
        glyphs.drawText(canvas, x, num(2), colour(reader, words[3]), words[4]);
    } else if (op == "image" || op == "button") {
        // Previews: a baked picture centred at (x, y), its corner truncated as the game does.
        expect(4, "image|button <file in the image folder> <centre x> <centre y>");
        PixelImage other = PixelImage::loadPng(imageDir + "/" + words[1]);
        float cx = SourceReader::toFloat(reader, words[2]);
        float cy = SourceReader::toFloat(reader, words[3]);
        // drawImage() blends, unlike the commands that set pixels. A picture 7 wide centred at x
        // 10 gives 6.5, so its left edge is 6.
        canvas.drawImage(other, int(cx - other.width() / 2.0f), int(cy - other.height() / 2.0f));
    } else {
        reader.fail("unknown command \"" + op + "\"");
    }
}

} // namespace orvane_tools
