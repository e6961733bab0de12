// The browser's keys by their place on the keyboard and its touches on the canvas (WebInput.cpp),
// installed by the web back end with the window.
#ifndef ORVANE_WEB_INPUT_H
#define ORVANE_WEB_INPUT_H

#include "PlatformOnly.h"

namespace orvane_platform {

void installWebInput();
void removeWebInput();

} // namespace orvane_platform

#endif
