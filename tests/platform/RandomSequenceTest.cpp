#include <gtest/gtest.h>

#include <cstdlib>

#include "backend/web/AdditiveFeedbackRandom.h"

namespace {

// Zero (which counts as 1), small seeds, the clock's kind of seed, and seeds of 2^31 and above,
// which the seeding reads as negative words.
const unsigned int seeds[] = {0u, 1u, 2u, 35u, 12345u, 1767225600u, 2147483647u, 2147483648u, 3000000000u, 4294967295u};

} // namespace

// The browser's rand() after srand(seed) is the desktop C library's, output for output.
TEST(RandomSequence, FirstThousandOutputsEqualTheCLibrarysForEverySeed)
{
    orvane_platform::AdditiveFeedbackRandom generator;
    for (const unsigned int seed : seeds) {
        srand(seed);
        generator.seed(seed);
        for (int i = 0; i < 1000; i++) {
            const int expected = rand();
            const int got = generator.next();
            ASSERT_EQ(got, expected) << "seed " << seed << ", output " << i;
        }
    }
}
