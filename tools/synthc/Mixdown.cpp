/*
 * Brings a mixed signal to its final form. Both finishing paths take out the DC offset first and
 * scale to the peak last, because the earlier steps change the levels. A loop built from a longer
 * signal goes through crossfadePeriod() before loop().
 */
#include "Mixdown.h"

#include <cmath>

namespace orvane_tools {
namespace {

void scaleToPeak(std::vector<float>& samples, float peak)
{
    float highest = 0.0f;
    for (float s : samples)
        highest = fmaxf(highest, fabsf(s));
    // Silence stays as it is, which also avoids dividing by zero.
    if (highest <= 0.0f)
        return;
    const float scale = peak / highest;
    for (float& s : samples)
        s *= scale;
}

} // namespace

std::vector<float> Mixdown::oneShot(std::vector<float> samples, float peak, int rate)
{
    // A 20 Hz one-pole highpass takes away DC without touching what is heard.
    const float a = 1.0f - expf(-6.2831853f * 20.0f / (float)rate);
    float slow = 0.0f;
    for (float& s : samples) {
        slow += a * (s - slow);
        s -= slow;
    }
    const size_t fade = (size_t)(rate / 200); // 5 ms: no click where it stops
    for (size_t i = 0; i < fade && i < samples.size(); i++)
        samples[samples.size() - 1 - i] *= (float)i / (float)fade;
    scaleToPeak(samples, peak);
    return samples;
}

std::vector<float> Mixdown::loop(std::vector<float> samples, float peak)
{
    double sum = 0.0;
    for (float s : samples)
        sum += s;
    const float mean = samples.empty() ? 0.0f : (float)(sum / (double)samples.size());
    for (float& s : samples)
        s -= mean;
    scaleToPeak(samples, peak);
    return samples;
}

std::vector<float> Mixdown::crossfadePeriod(const std::vector<float>& samples, size_t frames)
{
    // With 400 frames the period starts as samples 400..799 and the fade covers 100. Its first
    // sample becomes samples[800], the one that follows samples[799], and from index 100 on the
    // second period stands alone.
    std::vector<float> period(samples.begin() + frames, samples.begin() + 2 * frames);
    const size_t fade = frames / 4;
    for (size_t i = 0; i < fade; i++) {
        const float w = (float)i / (float)fade;
        period[i] = period[i] * w + samples[2 * frames + i] * (1.0f - w);
    }
    return period;
}

} // namespace orvane_tools
