// raylib's TraceLog and SetTraceLogLevel (declared in raylib.h) keep their state here.
#ifndef ORVANE_FORMATS_LOG_H
#define ORVANE_FORMATS_LOG_H

#include "PlatformOnly.h"

namespace orvane_platform {

// Counts every LOG_WARNING call, printed or not.
int warningsLogged();

} // namespace orvane_platform

#endif
