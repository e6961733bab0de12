// The single home of the stb implementations (tinygltf is built without its own).
// JPEG, PSD and PIC stay compiled out, so those files fail to load as in raylib 3.0.
#define STBI_NO_JPEG
#define STBI_NO_PSD
#define STBI_NO_PIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>
