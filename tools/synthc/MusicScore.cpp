/*
 * Reads a score into instruments, patterns and a song order, then renders the song as one loop.
 * Names tie the parts together and are checked while reading, so instruments must come before the
 * patterns that use them, and patterns before the song line. readPattern() stores notes in steps
 * and as pitch ratios to their instrument's base frequency. Only render() turns steps into sample
 * positions, from tempo, steps per beat and rate.
 */
#include "MusicScore.h"

#include "Mixdown.h"
#include "SourceReader.h"

#include <cmath>

namespace orvane_tools {
namespace {

// "C4", "Bb5" to Hz (A4 = 440); sharps are written as flats, as '#' starts a comment.
float noteHz(const SourceReader& reader, const std::string& word)
{
    static const int semitones[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (word.size() < 2 || word[0] < 'A' || word[0] > 'G')
        reader.fail("'" + word + "' is not a note");
    int semitone = semitones[word[0] - 'A'];
    size_t at = 1;
    if (word[at] == 'b') {
        semitone--;
        at++;
    }
    if (at + 1 != word.size() || word[at] < '0' || word[at] > '8')
        reader.fail("'" + word + "' is not a note");
    // A4 gives 12 * 5 + 9 = 69 and so 440 Hz; C4 gives 60, about 261.6 Hz. A flat may go below its
    // octave: Cb4 is 59, the same as B3.
    const int midi = 12 * (word[at] - '0' + 1) + semitone;
    return 440.0f * powf(2.0f, (float)(midi - 69) / 12.0f);
}

} // namespace

MusicScore::MusicScore(const std::string& path)
{
    SourceReader reader(path);
    std::vector<std::string> words;
    // The instrument that setting lines apply to. The pointer stays valid as more instruments are
    // added, because a std::map does not move its elements.
    Tone* instrument = nullptr;
    while (reader.nextStatement(words)) {
        const std::string& key = words[0];
        if (key == "rate" && words.size() == 2) {
            rate = SourceReader::toInt(reader, words[1]);
        } else if (key == "peak" && words.size() == 2) {
            peak = SourceReader::toFloat(reader, words[1]);
        } else if (key == "tempo" && words.size() == 2) {
            tempo = SourceReader::toFloat(reader, words[1]);
        } else if (key == "steps" && words.size() == 2) {
            stepsPerBeat = SourceReader::toInt(reader, words[1]);
        } else if (key == "seed" && words.size() == 2) {
            seed = (unsigned int)SourceReader::toInt(reader, words[1]);
        } else if (key == "instrument" && (words.size() == 3 || words.size() == 4)) {
            const float base = words.size() == 4 ? SourceReader::toFloat(reader, words[3]) : 440.0f;
            instruments[words[1]] = Tone(Tone::waveNamed(reader, words[2]), base, base);
            instrumentBase[words[1]] = base;
            instrument = &instruments[words[1]];
        } else if (key == "pattern" && words.size() == 2) {
            readPattern(reader, words[1]);
            // Settings after a pattern are refused until another instrument line, so they can't
            // land on an instrument declared further up by mistake.
            instrument = nullptr;
        } else if (key == "song" && words.size() >= 2) {
            for (size_t i = 1; i < words.size(); i++) {
                if (patterns.count(words[i]) == 0)
                    reader.fail("no pattern '" + words[i] + "'");
                // A pattern may be named repeatedly, and further song lines add to the end.
                song.push_back(words[i]);
            }
        } else if (instrument == nullptr || !instrument->readSetting(reader, words)) {
            reader.fail("unknown line '" + key + "'");
        }
    }
    if (song.empty())
        reader.fail("no song line");
    if (rate < 8000 || rate > 48000)
        reader.fail("rate is 8000..48000");
    if (peak <= 0 || peak > 0.9f)
        reader.fail("peak is above 0 and at most 0.9, below full scale");
    // render() divides by both of these.
    if (tempo <= 0 || stepsPerBeat <= 0)
        reader.fail("tempo and steps are above 0");
}

// Lines "<instrument> <step>..." up to "end"; a step is a note, "x" (the instrument at the
// frequency it was declared with), "-" (the note before rings on) or "." (silence). "|" marks bars for the reader only.
void MusicScore::readPattern(SourceReader& reader, const std::string& name)
{
    Pattern pattern;
    std::vector<std::string> words;
    while (true) {
        if (!reader.nextStatement(words))
            reader.fail("pattern '" + name + "' has no end");
        if (words[0] == "end")
            break;
        if (instruments.count(words[0]) == 0)
            reader.fail("no instrument '" + words[0] + "'");
        Track track;
        track.instrument = words[0];
        // Bars don't count as steps. "C4 - | . x" has four: C4 at step 0 held for two, silence,
        // and a note at step 3.
        size_t step = 0;
        bool ringing = false;
        for (size_t i = 1; i < words.size(); i++) {
            const std::string& word = words[i];
            if (word == "|")
                continue;
            if (word == "-") {
                if (!ringing)
                    reader.fail("'-' with no note before it");
                // ringing is set only after a note was added, so back() has one to lengthen. It
                // starts false on each line, so a note can't be held over from an earlier pattern.
                track.notes.back().steps++;
            } else if (word == ".") {
                ringing = false;
            } else {
                const float hz = word == "x" ? instrumentBase[track.instrument] : noteHz(reader, word);
                // The pitch is kept as a ratio: A5 on an instrument based at 440 Hz is 2, and "x"
                // is 1.
                track.notes.push_back(Note{step, 1, hz / instrumentBase[track.instrument]});
                ringing = true;
            }
            step++;
        }
        if (pattern.steps != 0 && step != pattern.steps) {
            reader.fail("pattern '" + name + "': this line has " + std::to_string(step) + " steps, the first had " +
                        std::to_string(pattern.steps));
        }
        // The first line with steps sets the length that the pattern's other lines must match, as
        // its tracks play side by side.
        pattern.steps = step;
        pattern.tracks.push_back(track);
    }
    if (pattern.steps == 0)
        reader.fail("pattern '" + name + "' is empty");
    // Reading a name again replaces the pattern, also for song lines already read, since they hold
    // names only.
    patterns[name] = pattern;
}

std::vector<float> MusicScore::render() const
{
    // At tempo 120 with 4 steps a beat, a step lasts 0.125 s, or 2756.25 samples at 22050 Hz.
    const double stepSeconds = 60.0 / tempo / stepsPerBeat;
    size_t totalSteps = 0;
    for (const std::string& name : song)
        totalSteps += patterns.at(name).steps;
    std::vector<float> mix((size_t)llround(totalSteps * stepSeconds * rate), 0.0f);
    size_t patternStart = 0;
    // Runs on through the whole song, so a repeated pattern's notes get new seeds each time it
    // plays.
    unsigned int noteSeed = seed;
    for (const std::string& name : song) {
        const Pattern& pattern = patterns.at(name);
        for (const Track& track : pattern.tracks) {
            const Tone& tone = instruments.at(track.instrument);
            for (const Note& note : track.notes) {
                // Rounded from the step's place in the whole song, so fractions don't pile up:
                // step 4 falls on sample 11025, where adding a rounded 2756 four times would give
                // 11024.
                const size_t first = (size_t)llround((patternStart + note.step) * stepSeconds * rate);
                tone.render(mix, first, (float)(note.steps * stepSeconds), note.transpose, rate,
                            noteSeed++ * 2654435761u, true);
            }
        }
        patternStart += pattern.steps;
    }
    return Mixdown::loop(mix, peak);
}

} // namespace orvane_tools
