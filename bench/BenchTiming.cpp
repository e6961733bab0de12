/*
 * Times intervals on the steady clock and blocks until OpenGL has finished its work.
 */
#include "BenchTiming.h"

#include <GL/gl.h>

namespace orvane_bench {

double millisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void finishGpuWork()
{
    glFinish();
}

} // namespace orvane_bench
