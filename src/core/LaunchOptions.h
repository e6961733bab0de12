#pragma once

#include <string>

namespace vorel_game {

// What a start asks for: the desktop's command line, or in the browser the page's address, which
// the page hands over as the same arguments. A seed names the world of every game of the run;
// a size is the setup screen's first choice.
class LaunchOptions {
public:
    static const char* const usage;
    // The world size's name on the command line; any size but medium and large plays as small.
    static const char* sizeName(int worldSize);

    LaunchOptions();

    // False, with one line in getError(), for an unknown flag, a flag without its value or a bad
    // value; nothing else is set then.
    bool parse(int argc, const char* const* argv);

    bool hasSeed() const;
    unsigned int getSeed() const;
    // -1 when none was asked for.
    int getWorldSize() const;
    std::string getError() const;

private:
    bool seedGiven;
    unsigned int seed;
    int worldSize;
    std::string error;
};

} // namespace vorel_game
