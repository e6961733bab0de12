#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvane_tools {

class SourceReader;

// One voice: an oscillator (or noise) through an envelope and two one-pole filters. Effects
// layer a few of them; the music's instruments play one per note.
class Tone {
public:
    enum class Wave { sine, square, triangle, saw, noise };

    Tone() = default;
    Tone(Wave wave, float startHz, float endHz);
    static Wave waveNamed(const SourceReader& reader, const std::string& name);

    // A setting line under the layer or instrument: env (attack decay [sustain release [hold]]), duty, lowpass,
    // highpass, level, vibrato, tremolo, glide (the frequency it slides to), at. False when the first word is none of
    // these.
    bool readSetting(const SourceReader& reader, const std::vector<std::string>& words);

    // Seconds from the start of the note until the envelope has fully closed, when held `hold`.
    float duration(float hold) const;
    float getStart() const { return start; }
    float getHold() const { return hold; }

    // Adds the note, held `hold` seconds, at frequency scale `transpose`, into out from
    // sample `first`; samples past the end wrap to the start when `wrap`, else are dropped.
    void render(std::vector<float>& out, size_t first, float hold, float transpose, int rate, uint32_t seed,
                bool wrap) const;

    // Rounds every frequency to whole cycles in `seconds`, so the tone repeats seamlessly.
    void fitToLoop(const SourceReader& reader, float seconds);

private:
    float envelope(float t, float hold) const;

    Wave wave = Wave::sine;
    float startHz = 440.0f;
    float endHz = 440.0f;
    float duty = 0.5f;
    float attack = 0.0f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.0f;
    float level = 1.0f;
    float lowpassHz = 0.0f;  // 0: off
    float highpassHz = 0.0f; // 0: off
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f; // fraction of the frequency
    float tremoloHz = 0.0f;
    float tremoloDepth = 0.0f;
    float start = 0.0f; // seconds, effects only
    float hold = 0.0f;  // seconds an effect's layer sustains; a note's length holds it in music
};

} // namespace orvane_tools
