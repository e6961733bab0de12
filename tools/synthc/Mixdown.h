#pragma once

#include <cstddef>
#include <vector>

namespace orvane_tools {

// The last steps before a sound is written: no DC, the peak where the recipe wants it.
class Mixdown {
public:
    // A one-shot: DC blocked, faded out over its last milliseconds, scaled to `peak`.
    static std::vector<float> oneShot(std::vector<float> samples, float peak, int rate);
    // A loop: its mean removed (it repeats, so that leaves no step), scaled to `peak`.
    static std::vector<float> loop(std::vector<float> samples, float peak);
    // One seamless period of `frames` from a signal at least three periods long: the second
    // period with the third faded into its start, so its last sample runs on into its first.
    static std::vector<float> crossfadePeriod(const std::vector<float>& samples, size_t frames);
};

} // namespace orvane_tools
