/*
 * Turns the program's arguments into a seed and a world size, or into one line saying why they
 * were refused. parse reads flag and value pairs into a scratch object and copies it over this one
 * only when every pair was good, so a caller sees all of the options or none of them.
 */
#include "core/LaunchOptions.h"

#include <cstring>

namespace vorel_game {

namespace {

// The largest 32-bit unsigned value, held in a wider type so that readSeed can compare before it
// narrows.
const unsigned long long largestSeed = 4294967295ull;
// As the setup screen's buttons order them.
const char* const sizeNames[3] = {"small", "medium", "large"};

// Decimal digits only (no sign, space or other base), at most largestSeed.
bool readSeed(const char* text, unsigned int& seed)
{
    const std::size_t length = std::strlen(text);
    if (length == 0 || length > 20 || std::strspn(text, "0123456789") != length) {
        return false;
    }
    unsigned long long value = 0;
    for (const char* digit = text; *digit != '\0'; digit++) {
        value = value * 10 + static_cast<unsigned long long>(*digit - '0');
        // Checking after each digit keeps value small enough that the next multiplication cannot
        // overflow: 4294967296 is refused at its last digit, before the cast could wrap it to 0.
        if (value > largestSeed) {
            return false;
        }
    }
    seed = static_cast<unsigned int>(value);
    return true;
}

} // namespace

const char* const LaunchOptions::usage = "usage: orvane64 [--seed N] [--size small|medium|large]";
const char* LaunchOptions::sizeName(int worldSize)
{
    return worldSize == 1 || worldSize == 2 ? sizeNames[worldSize] : sizeNames[0];
}

LaunchOptions::LaunchOptions() : seedGiven(false), seed(0), worldSize(-1), error()
{
}

bool LaunchOptions::parse(int argc, const char* const* argv)
{
    LaunchOptions parsed;
    for (int i = 1; i < argc; i++) {
        const char* flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (std::strcmp(flag, "--seed") == 0 && value != nullptr) {
            if (!readSeed(value, parsed.seed)) {
                error = std::string("the seed must be a whole number from 0 to 4294967295, not \"") + value + "\"";
                return false;
            }
            parsed.seedGiven = true;
        } else if (std::strcmp(flag, "--size") == 0 && value != nullptr) {
            // Cleared first, so a repeated --size with a bad name is refused instead of keeping
            // the earlier match.
            parsed.worldSize = -1;
            for (int size = 0; size < 3; size++) {
                if (std::strcmp(value, sizeNames[size]) == 0)
                    parsed.worldSize = size;
            }
            if (parsed.worldSize < 0) {
                error = std::string("the size must be small, medium or large, not \"") + value + "\"";
                return false;
            }
        } else {
            // A known flag gets here only as the last argument, with nothing after it.
            error = value == nullptr && (std::strcmp(flag, "--seed") == 0 || std::strcmp(flag, "--size") == 0)
                        ? std::string(flag) + " needs a value"
                        : std::string("unknown option \"") + flag + "\"";
            return false;
        }
        // Steps over the value just used; the loop's own increment moves past the flag.
        i++;
    }
    *this = parsed;
    return true;
}

bool LaunchOptions::hasSeed() const
{
    return seedGiven;
}
unsigned int LaunchOptions::getSeed() const
{
    return seed;
}
int LaunchOptions::getWorldSize() const
{
    return worldSize;
}
std::string LaunchOptions::getError() const
{
    return error;
}

} // namespace vorel_game
