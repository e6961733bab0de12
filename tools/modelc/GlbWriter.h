#pragma once

#include "ModelBuilder.h"

#include <string>

namespace orvane_tools {

// Writes a model as binary glTF 2.0: one mesh whose primitives are the colour groups, float
// POSITION / NORMAL / TEXCOORD_0, unsigned 16-bit indices, one base-colour material each (a net's
// with its cell as an embedded PNG texture).
class GlbWriter {
public:
    static void write(const ModelBuilder& model, const std::string& path);
};

} // namespace orvane_tools
