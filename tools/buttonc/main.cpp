// buttonc: composes every look of one button from its description and the shared parts.
// Usage: buttonc <palette.txt> <frames.txt> <icons.txt> <looks.txt> <button.btn> <out folder> <base name>
#include "ButtonComposer.h"
#include "ButtonLibrary.h"
#include "Palette.h"

#include <iostream>
#include <stdexcept>

using namespace orvane_tools;

int main(int argc, char** argv)
{
    if (argc != 8) {
        std::cerr << "usage: buttonc <palette> <frames> <icons> <looks> <button.btn> <out folder> <base name>\n";
        return 2;
    }
    try {
        Palette palette(argv[1]);
        ButtonLibrary library(argv[2], argv[3], argv[4]);
        ButtonComposer composer(palette, library, argv[5]);
        for (const auto& [suffix, image] : composer.compose()) {
            image.writePng(std::string(argv[6]) + "/" + argv[7] + suffix + ".png");
        }
    } catch (const std::exception& error) {
        std::cerr << "buttonc: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
