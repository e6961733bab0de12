// The built-in font's texture follows the window (Text.cpp).
#ifndef ORVANE_TEXT_H
#define ORVANE_TEXT_H

#include "PlatformOnly.h"

namespace orvane_platform {

void loadDefaultFont();
void unloadDefaultFont();

} // namespace orvane_platform

#endif
