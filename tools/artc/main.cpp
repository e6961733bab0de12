// artc: paints a picture from its text script.
// Usage: artc <palette.txt> <glyphs.txt> <script.art> <out.png> [image folder for previews]
#include "ArtScript.h"

#include <iostream>
#include <stdexcept>

using namespace orvane_tools;

int main(int argc, char** argv)
{
    if (argc != 5 && argc != 6) {
        std::cerr << "usage: artc <palette.txt> <glyphs.txt> <script.art> <out.png> [image folder]\n";
        return 2;
    }
    try {
        Palette palette(argv[1]);
        GlyphSet glyphs(argv[2]);
        ArtScript script(palette, glyphs, argc == 6 ? argv[5] : ".");
        script.run(argv[3]);
        script.image().writePng(argv[4]);
    } catch (const std::exception& error) {
        std::cerr << "artc: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
