// The back ends' seam, the frame: how a presented frame ends on each back end.
#ifndef ORVANE_BACKEND_FRAME_H
#define ORVANE_BACKEND_FRAME_H

#include "../common/FramePacing.h"
#include "PlatformOnly.h"

namespace orvane_platform {

// A presented frame ended at *now (frameClockNow()): the game steps the frames from here run, at
// least one, all but the last made up without presenting. The desktop sleeps until a step is due
// and moves *now to the wake-up; in the browser the page's animation-frame callback runs the steps
// due itself, so every frame here is one.
int stepsAfterPresenting(orvane_common::FramePacing& pacer, double* now);
// Called after every frame: memory the game freed in bulk goes back to the system where the
// allocator can return it (the browser's WebAssembly memory never shrinks).
void returnFreedHeap();

} // namespace orvane_platform

#endif
