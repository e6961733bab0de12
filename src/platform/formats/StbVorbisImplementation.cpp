// stb_vorbis's implementation, OGG Vorbis from memory only; SoundFiles.cpp hands it a fixed arena
// for every allocation. In a file of its own because on a packet that ends early it shifts the
// end-of-packet marker (-1) left before it looks at it: a shift of a negative number, which every
// compiler we build with does as two's complement, and whose value is then checked like any other.
// The sanitizers' check of that one kind of shift is off for this file (CMakeLists.txt).
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
