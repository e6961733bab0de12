// synthc: bakes one sound from its text source.
//   synthc <recipe.sfx> <out.wav|out.ogg>   an effect or an ambient loop
//   synthc <score.score> <out.ogg>          a music loop
#include "EffectRecipe.h"
#include "MusicScore.h"
#include "SoundFileWriter.h"

#include <cstdio>
#include <exception>
#include <string>

namespace {

// Vorbis quality -0.1, its lowest: the chiptune timbres keep well, and the download stays small.
const float oggQuality = -0.1f;

bool endsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: synthc <recipe.sfx|score.score> <out.wav|out.ogg>\n");
        return 2;
    }
    try {
        const std::string source = argv[1];
        if (endsWith(source, ".score")) {
            const orvane_tools::MusicScore score(source);
            orvane_tools::SoundFileWriter::write(argv[2], score.render(), score.getRate(), oggQuality);
        } else {
            const orvane_tools::EffectRecipe recipe(source);
            orvane_tools::SoundFileWriter::write(argv[2], recipe.render(), recipe.getRate(), oggQuality);
        }
    } catch (const std::exception& e) {
        fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
