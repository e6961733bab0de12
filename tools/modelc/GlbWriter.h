#pragma once

#include "ModelBuilder.h"

#include <string>

namespace orvane_tools {

// Writes a model as binary glTF 2.0: one mesh whose primitives are the colour groups, float
// POSITION / NORMAL / TEXCOORD_0, unsigned 16-bit indices, one plain base-colour material each.
class GlbWriter {
public:
    static void write(const ModelBuilder &model, const std::string &path);
};

} // namespace orvane_tools
