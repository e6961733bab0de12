// modelc: builds a binary glTF model from its text description.
// Usage: modelc <palette.txt> <model.model> <out.glb>
#include "GlbWriter.h"
#include "ModelBuilder.h"
#include "Palette.h"

#include <iostream>
#include <stdexcept>

using namespace orvane_tools;

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::cerr << "usage: modelc <palette.txt> <model.model> <out.glb>\n";
        return 2;
    }
    try {
        Palette palette(argv[1]);
        ModelBuilder model(palette);
        model.run(argv[2]);
        GlbWriter::write(model, argv[3]);
    } catch (const std::exception& error) {
        std::cerr << "modelc: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
