#pragma once

#include "Tone.h"

#include <string>
#include <vector>

namespace orvane_tools {

// A sound effect or an ambient loop from its recipe (assets/sounds/*.sfx): a few tones and
// noises layered, then scaled to the recipe's peak.
class EffectRecipe {
public:
    explicit EffectRecipe(const std::string& path);

    std::vector<float> render() const;
    int getRate() const { return rate; }

private:
    int rate = 22050;
    float peak = 0.3f;
    float length = 0.0f; // 0: as long as the longest layer
    bool loop = false;
    unsigned int seed = 1;
    std::vector<Tone> layers;
};

} // namespace orvane_tools
