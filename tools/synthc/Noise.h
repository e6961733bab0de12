#pragma once

#include <cstdint>

namespace orvane_tools {

// White noise from a seed: the same seed gives the same samples on every machine and build.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed != 0 ? seed : 0x9E3779B9u) {}

    // -1..1
    float next()
    {
        // xorshift32
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (float)((double)state / 2147483648.0 - 1.0);
    }

private:
    uint32_t state;
};

} // namespace orvane_tools
