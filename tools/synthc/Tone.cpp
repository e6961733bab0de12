/*
 * Builds one voice from text settings and mixes it into a buffer the caller owns. readSetting
 * fills the fields and checks their ranges, fitToLoop may then round the frequencies for a loop,
 * and render reads them to add samples. Fitting has to come after the settings, since a later
 * setting would overwrite a rounded frequency. Phase, filter memory and noise live inside each
 * render call, so one Tone can play many notes without one affecting the next.
 */
#include "Tone.h"

#include "Noise.h"
#include "SourceReader.h"

#include <cmath>

namespace orvane_tools {
namespace {

const float twoPi = 6.28318530718f;

struct WaveName {
    const char* name;
    Tone::Wave wave;
};

const WaveName waveNames[] = {
    {"sine", Tone::Wave::sine}, {"square", Tone::Wave::square}, {"triangle", Tone::Wave::triangle},
    {"saw", Tone::Wave::saw},   {"noise", Tone::Wave::noise},
};

// Expects a phase from 0 up to 1. The triangle starts at its peak: 1 at phase 0, -1 at 0.5. Noise
// has no phase, so render draws it from Noise instead.
float oscillator(Tone::Wave wave, float phase, float duty)
{
    switch (wave) {
    case Tone::Wave::sine: return sinf(twoPi * phase);
    case Tone::Wave::square: return phase < duty ? 1.0f : -1.0f;
    case Tone::Wave::triangle: return 4.0f * fabsf(phase - 0.5f) - 1.0f;
    case Tone::Wave::saw: return 2.0f * phase - 1.0f;
    case Tone::Wave::noise: break;
    }
    return 0.0f;
}

// One-pole coefficient for a cutoff; 0 leaves the filter off.
float onePole(float hz, int rate)
{
    // A higher cutoff gives a coefficient nearer 1, which follows the input faster: 1000 Hz at a
    // rate of 44100 gives about 0.13.
    return hz > 0.0f ? 1.0f - expf(-twoPi * hz / (float)rate) : 0.0f;
}

float wholeCycles(const SourceReader& reader, float hz, float seconds)
{
    // Zero means vibrato or tremolo is off, so it passes through unrounded instead of failing the
    // one-cycle check below.
    if (hz <= 0.0f)
        return hz;
    const float cycles = roundf(hz * seconds);
    if (cycles < 1.0f)
        reader.fail("a loop of " + std::to_string(seconds) + " s cannot hold one cycle of " + std::to_string(hz) +
                    " Hz");
    // 440.3 Hz over 2 s is 880.6 cycles, rounded to 881, which gives 440.5 Hz.
    return cycles / seconds;
}

} // namespace

Tone::Tone(Wave wave, float startHz, float endHz) : wave(wave), startHz(startHz), endHz(endHz)
{
}

Tone::Wave Tone::waveNamed(const SourceReader& reader, const std::string& name)
{
    for (const WaveName& entry : waveNames) {
        if (name == entry.name)
            return entry.wave;
    }
    reader.fail("unknown wave '" + name + "' (sine, square, triangle, saw, noise)");
}

// Expects at least one word, the key. An unknown key returns false before any field changes,
// leaving the caller free to try the line as something else.
bool Tone::readSetting(const SourceReader& reader, const std::vector<std::string>& words)
{
    const std::string& key = words[0];
    auto number = [&](size_t i, float fallback) {
        return i < words.size() ? SourceReader::toFloat(reader, words[i]) : fallback;
    };
    auto need = [&](size_t count) {
        if (words.size() < count + 1)
            reader.fail(key + " needs " + std::to_string(count) + " numbers");
    };
    if (key == "env") {
        need(2);
        attack = number(1, 0.0f);
        decay = number(2, 0.0f);
        // Leaving sustain out of an env line sets it to 0, which makes the note plucked, whereas a
        // tone with no env line keeps the default of 1.
        sustain = number(3, 0.0f);
        release = number(4, 0.0f);
        hold = number(5, 0.0f);
    } else if (key == "duty") {
        need(1);
        duty = number(1, 0.5f);
    } else if (key == "lowpass") {
        need(1);
        lowpassHz = number(1, 0.0f);
    } else if (key == "highpass") {
        need(1);
        highpassHz = number(1, 0.0f);
    } else if (key == "level") {
        need(1);
        level = number(1, 1.0f);
    } else if (key == "vibrato") {
        need(2);
        vibratoHz = number(1, 0.0f);
        vibratoDepth = number(2, 0.0f);
    } else if (key == "tremolo") {
        need(2);
        tremoloHz = number(1, 0.0f);
        tremoloDepth = number(2, 0.0f);
    } else if (key == "glide") {
        need(1);
        endHz = number(1, startHz);
        if (endHz <= 0)
            reader.fail("glide goes to a frequency above 0 Hz");
    } else if (key == "at") {
        need(1);
        start = number(1, 0.0f);
    } else {
        return false;
    }
    // Checks the fields together after each recognised setting, whichever key was just read.
    if (attack < 0 || decay < 0 || hold < 0 || sustain < 0 || sustain > 1 || release < 0 || duty <= 0 || duty >= 1 ||
        start < 0 || tremoloDepth < 0 || tremoloDepth > 1) {
        reader.fail("'" + key + "' is out of range");
    }
    return true;
}

// With attack 0.1, hold 1 and release 0.2 a sustained note lasts 1.2 s. render takes both its
// sample count and the span of the glide from this.
float Tone::duration(float hold) const
{
    // Without sustain a note is plucked: it has died away after its decay, however long it is held.
    return sustain > 0.0f ? (hold > attack ? hold : attack) + release : attack + decay;
}

float Tone::envelope(float t, float hold) const
{
    float value = 1.0f;
    if (t < attack) {
        value = t / attack;
    } else if (decay > 0.0f) {
        // The fall is exponential towards sustain and nearly there when decay has passed: with
        // sustain 0, e^-5 leaves about 0.007.
        value = sustain + (1.0f - sustain) * expf(-5.0f * (t - attack) / decay);
    } else {
        value = sustain > 0.0f ? sustain : 1.0f;
    }
    if (sustain > 0.0f && t >= hold) {
        // The release is a straight line multiplied onto the level: 0.05 s into a release of 0.2 s
        // the factor is 0.75.
        const float closing = release > 0.0f ? 1.0f - (t - hold) / release : 0.0f;
        value *= closing > 0.0f ? closing : 0.0f;
    }
    return value;
}

void Tone::render(std::vector<float>& out, size_t first, float hold, float transpose, int rate, uint32_t seed,
                  bool wrap) const
{
    // An empty buffer would make the wrapping index below divide by zero.
    if (out.empty())
        return;
    const float length = duration(hold);
    const size_t count = (size_t)ceilf(length * (float)rate);
    const float lowpass = onePole(lowpassHz, rate);
    const float highpass = onePole(highpassHz, rate);
    Noise noise(seed);
    float phase = 0.0f;
    float low = 0.0f;
    float slow = 0.0f; // the highpass's own lowpass
    const float from = startHz * transpose;
    const float ratio = endHz / startHz;
    for (size_t i = 0; i < count; i++) {
        const float t = (float)i / (float)rate;
        // The glide moves by equal ratios in equal times, so 200 to 800 Hz passes 400 halfway.
        // Transpose scales both ends and keeps the interval.
        float hz = from * powf(ratio, length > 0.0f ? t / length : 0.0f);
        if (vibratoHz > 0.0f)
            hz *= 1.0f + vibratoDepth * sinf(twoPi * vibratoHz * t);
        float x = wave == Wave::noise ? noise.next() : oscillator(wave, phase, duty);
        // Adding up phase sample by sample keeps the wave continuous while glide or vibrato
        // changes the frequency; dropping the whole part keeps it in the oscillator's range.
        phase += hz / (float)rate;
        phase -= floorf(phase);
        if (lowpass > 0.0f)
            x = low += lowpass * (x - low);
        if (highpass > 0.0f) {
            // Subtracting a lowpassed copy of the signal leaves the part above the cutoff.
            slow += highpass * (x - slow);
            x -= slow;
        }
        float gain = level * envelope(t, hold);
        if (tremoloHz > 0.0f)
            gain *= 1.0f - tremoloDepth * (0.5f - 0.5f * cosf(twoPi * tremoloHz * t));
        const size_t at = first + i;
        if (at < out.size()) {
            out[at] += x * gain;
        } else if (wrap) {
            // In a buffer of 1000 samples, position 1005 lands on 5, so a loop's tail sounds over
            // its beginning.
            out[at % out.size()] += x * gain;
        }
    }
}

void Tone::fitToLoop(const SourceReader& reader, float seconds)
{
    // A glide would end on another pitch than it began with and jump at the seam.
    if (endHz != startHz)
        reader.fail("a loop's tones cannot glide");
    if (wave != Wave::noise)
        startHz = endHz = wholeCycles(reader, startHz, seconds);
    vibratoHz = wholeCycles(reader, vibratoHz, seconds);
    tremoloHz = wholeCycles(reader, tremoloHz, seconds);
}

} // namespace orvane_tools
