// iconc: the application icon at the sizes menus, docks and web manifests ask for, scaled
// nearest-neighbour from the painted icon.
// Usage: iconc <icon.png> <out prefix> <size>...   writes <out prefix>-<size>.png
#include "PixelImage.h"

#include <iostream>
#include <stdexcept>
#include <string>

using namespace orvane_tools;

namespace {

constexpr int MaxSize = 1024;

int parseSize(const std::string& text)
{
    size_t used = 0;
    const int size = std::stoi(text, &used);
    if (used != text.size() || size < 1 || size > MaxSize) {
        throw std::runtime_error("icon size '" + text + "' is not 1.." + std::to_string(MaxSize));
    }
    return size;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: iconc <icon.png> <out prefix> <size>...\n";
        return 2;
    }
    try {
        const PixelImage icon = PixelImage::loadPng(argv[1]);
        for (int i = 3; i < argc; i++) {
            const int size = parseSize(argv[i]);
            icon.scaled(size, size).writePng(std::string(argv[2]) + "-" + std::to_string(size) + ".png");
        }
    } catch (const std::exception& error) {
        std::cerr << "iconc: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
