// The C library's rand() as the desktop's (glibc) computes it: an additive feedback generator over
// 31 words (x[i] = x[i-3] + x[i-31], mod 2^32, the low bit dropped), its state filled from the seed
// by a Lehmer generator and run 310 steps before the first result. The browser's C library draws
// another sequence; the web back end answers rand() and srand() from this, so one seed gives one
// sequence, and one world, in both builds.
#ifndef ADDITIVE_FEEDBACK_RANDOM_H
#define ADDITIVE_FEEDBACK_RANDOM_H

#include <cstdint>

namespace orvane_platform {

class AdditiveFeedbackRandom {
public:
    // Unseeded, as the C library before any srand: seed 1.
    AdditiveFeedbackRandom();

    // srand: 0 counts as 1.
    void seed(unsigned int value);
    // rand: 0 to 2^31 - 1.
    int next();

private:
    static constexpr int words = 31;
    static constexpr int separation = 3;

    uint32_t state[words];
    int front;
    int rear;
};

} // namespace orvane_platform

#endif
