#pragma once

#include <chrono>

namespace orvane_bench {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start);

// Waits until the GPU has done everything asked of it, so a timed frame includes its drawing and
// not just the queueing of it.
void finishGpuWork();

} // namespace orvane_bench
