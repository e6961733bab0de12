#include "AdditiveFeedbackRandom.h"

namespace orvane_platform {

AdditiveFeedbackRandom::AdditiveFeedbackRandom() : state{}, front(0), rear(0)
{
    seed(1);
}

void AdditiveFeedbackRandom::seed(unsigned int value)
{
    if (value == 0)
        value = 1;
    // 16807 x mod (2^31 - 1) by Schrage's method, on the seed read as a signed 32-bit word (a seed
    // of 2^31 or more starts negative, and C's division truncates towards zero, as in glibc).
    int32_t word = static_cast<int32_t>(value);
    state[0] = value;
    for (int i = 1; i < words; i++) {
        const int64_t high = word / 127773;
        const int64_t low = word % 127773;
        word = static_cast<int32_t>(16807 * low - 2836 * high);
        if (word < 0)
            word += 2147483647;
        state[i] = static_cast<uint32_t>(word);
    }
    front = separation;
    rear = 0;
    for (int i = 0; i < 10 * words; i++)
        next();
}

int AdditiveFeedbackRandom::next()
{
    state[front] += state[rear];
    const uint32_t result = state[front] >> 1;
    front = (front + 1) % words;
    rear = (rear + 1) % words;
    return static_cast<int>(result);
}

} // namespace orvane_platform
