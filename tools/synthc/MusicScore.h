#pragma once

#include "Tone.h"

#include <map>
#include <string>
#include <vector>

namespace orvane_tools {

// A music loop from its score (assets/sounds/*.score): instruments, patterns of steps for each,
// and the song that strings the patterns together. The loop is exactly the song's steps long;
// notes that ring past its end sound again at its start, so it repeats without a seam.
class MusicScore {
public:
    explicit MusicScore(const std::string& path);

    std::vector<float> render() const;
    int getRate() const { return rate; }

private:
    struct Note {
        size_t step;
        size_t steps; // held for
        float transpose;
    };
    struct Track {
        std::string instrument;
        std::vector<Note> notes;
    };
    struct Pattern {
        size_t steps = 0;
        std::vector<Track> tracks;
    };

    void readPattern(SourceReader& reader, const std::string& name);

    int rate = 22050;
    float peak = 0.4f;
    float tempo = 120.0f; // beats a minute
    int stepsPerBeat = 4;
    unsigned int seed = 1;
    std::map<std::string, Tone> instruments;
    std::map<std::string, float> instrumentBase; // the frequency each is written for
    std::map<std::string, Pattern> patterns;
    std::vector<std::string> song;
};

} // namespace orvane_tools
