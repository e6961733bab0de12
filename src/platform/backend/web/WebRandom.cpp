// The browser's rand() and srand(): the desktop's sequence (see AdditiveFeedbackRandom.h), in place
// of the C library's own, so GetRandomValue and any game code that seeds with srand draw the same
// numbers in both builds. Defined here, the linker never takes the library's.
#include <cstdlib>

#include "AdditiveFeedbackRandom.h"

namespace {

orvane_platform::AdditiveFeedbackRandom generator;

} // namespace

extern "C" {

void srand(unsigned int seed)
{
    generator.seed(seed);
}

int rand(void)
{
    return generator.next();
}

} // extern "C"
