// stb_vorbis's implementation for the browser's build, OGG Vorbis from memory only;
// VorbisStreamStb.cpp hands it a fixed arena for every allocation.
#define STB_VORBIS_NO_STDIO
#define STB_VORBIS_NO_PUSHDATA_API
#include <stb/stb_vorbis.h>
