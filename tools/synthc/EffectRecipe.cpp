/*
 * Turns a recipe's text into finished samples. The constructor reads one statement at a time into
 * settings and layers, then checks them, so a finished recipe has at least one layer and a rate
 * and peak within range. render() adds the layers into one buffer and hands it to Mixdown, through
 * the crossfade first when the recipe loops.
 */
#include "EffectRecipe.h"

#include "Mixdown.h"
#include "SourceReader.h"

#include <cmath>

namespace orvane_tools {

EffectRecipe::EffectRecipe(const std::string& path)
{
    SourceReader reader(path);
    std::vector<std::string> words;
    while (reader.nextStatement(words)) {
        const std::string& key = words[0];
        if (key == "rate" && words.size() == 2) {
            rate = SourceReader::toInt(reader, words[1]);
        } else if (key == "peak" && words.size() == 2) {
            peak = SourceReader::toFloat(reader, words[1]);
        } else if (key == "length" && words.size() == 2) {
            length = SourceReader::toFloat(reader, words[1]);
        } else if (key == "format" && words.size() == 2 && (words[1] == "wav" || words[1] == "ogg")) {
            // Read by the build, which names the output after it.
        } else if (key == "loop" && words.size() == 1) {
            loop = true;
        } else if (key == "seed" && words.size() == 2) {
            seed = (unsigned int)SourceReader::toInt(reader, words[1]);
        } else if (key == "noise" && words.size() == 1) {
            layers.emplace_back(Tone::Wave::noise, 1.0f, 1.0f);
        } else if (key == "tone" && (words.size() == 3 || words.size() == 4)) {
            const float from = SourceReader::toFloat(reader, words[2]);
            const float to = words.size() == 4 ? SourceReader::toFloat(reader, words[3]) : from;
            if (from <= 0 || to <= 0)
                reader.fail("frequencies are above 0 Hz");
            layers.emplace_back(Tone::waveNamed(reader, words[1]), from, to);
        } else if (layers.empty() || !layers.back().readSetting(reader, words)) {
            // Reached when there is no layer yet or the newest one does not take the line, so a
            // layer's own settings must follow its tone or noise line.
            reader.fail("unknown line '" + key + "'");
        }
    }
    if (layers.empty())
        reader.fail("no tone or noise");
    if (rate < 8000 || rate > 48000)
        reader.fail("rate is 8000..48000");
    if (peak <= 0 || peak > 0.9f)
        reader.fail("peak is above 0 and at most 0.9, below full scale");
    if (loop && length <= 0)
        reader.fail("a loop needs its length");
    // Waits for the end of the recipe because the loop and length lines may come after the layers
    // they affect.
    if (loop) {
        for (Tone& layer : layers)
            layer.fitToLoop(reader, length);
    }
}

std::vector<float> EffectRecipe::render() const
{
    float seconds = length;
    if (seconds <= 0) {
        // Without a length the sound lasts until the layer that ends last, counting its start.
        // Loops don't get here, as the constructor demands their length.
        for (const Tone& layer : layers)
            seconds = fmaxf(seconds, layer.getStart() + layer.duration(layer.getHold()));
    }
    const size_t frames = (size_t)ceilf(seconds * (float)rate);
    // A loop is rendered three times over and its last two thirds crossfaded into one period,
    // so the filters have settled and the end runs straight into the start.
    const size_t periods = loop ? 3 : 1;
    // At 22050 Hz, 1.5 seconds make 33075 frames, and a loop's buffer holds 99225.
    std::vector<float> mix(frames * periods, 0.0f);
    unsigned int layerSeed = seed;
    for (const Tone& layer : layers) {
        // In a loop the layer is held through all three periods, whatever hold the recipe gives
        // it.
        const float hold = loop ? seconds * (float)periods : layer.getHold();
        layer.render(mix, (size_t)(layer.getStart() * (float)rate), hold, 1.0f, rate, layerSeed++ * 2654435761u, false);
    }
    if (loop)
        return Mixdown::loop(Mixdown::crossfadePeriod(mix, frames), peak);
    return Mixdown::oneShot(mix, peak, rate);
}

} // namespace orvane_tools
