// Any bytes as an image file, under each name LoadImage accepts: the signature check, the size
// check from the header and the decode. CPU only, so no window or GL context is needed.
#include "formats/ImageFiles.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetTraceLogLevel(LOG_NONE);
    for (const char* name : {"fuzz.png", "fuzz.bmp", "fuzz.gif", "fuzz.tga"}) {
        UnloadImage(orvane_platform::loadImageFromBytes(name, data, size));
    }
    return 0;
}
