// Files: read whole into memory for every loader of the platform, and raylib's FileExists,
// IsFileExtension and DirectoryExists (FileReading.cpp).
#ifndef ORVANE_FORMATS_FILE_READING_H
#define ORVANE_FORMATS_FILE_READING_H

#include "PlatformOnly.h"
#include "formats/Allocation.h"

#include <cstddef>
#include <string>

namespace orvane_platform {

// Largest file any loader reads whole; no art file comes near it.
const size_t maxFileBytes = 256u << 20;
// The whole of a regular file (*size bytes); false and *reason when it is
// missing, not a regular file (a FIFO, socket or device is refused without
// waiting), larger than `largest` bytes, too large for memory or unreadable.
// Nothing is allocated for a file that is too large.
bool readFileBytes(const char* fileName, size_t largest, Allocated* bytes, size_t* size, std::string* reason);

} // namespace orvane_platform

#endif
