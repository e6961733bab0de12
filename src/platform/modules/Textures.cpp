// GPU textures and render textures: upload, read-back, filters and the
// textured-quad drawing every sprite and glyph goes through.
#include "modules/Textures.h"
#include "backend/GLResources.h"
#include "formats/Allocation.h"
#include "formats/ImageFiles.h"
#include "modules/ScreenRecorder.h"
#include "modules/WindowState.h"
#include "platform_testing.h"
#include "renderer/DrawnContent.h"
#include "renderer/Renderer.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace orvane_platform {
namespace {

// internalFormat says how the GL stores the texels; format and type describe the bytes on our
// side. uploadTexture needs all three, while readTexturePixels uses just the last two, since
// reading back lets the GL convert from whatever it stored.
struct GlFormat {
    GLint internalFormat;
    GLenum format;
    GLenum type;
};

// false for compressed or unknown formats.
bool glFormatFor(int format, GlFormat* out)
{
    switch (format) {
    // Core GL 3.3 has no luminance formats, so gray travels in the red channel and, in the next
    // case, alpha in green.
    case UNCOMPRESSED_GRAYSCALE: *out = {GL_R8, GL_RED, GL_UNSIGNED_BYTE}; return true;
    case UNCOMPRESSED_GRAY_ALPHA: *out = {GL_RG8, GL_RG, GL_UNSIGNED_BYTE}; return true;
    case UNCOMPRESSED_R5G6B5: *out = {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5}; return true;
    case UNCOMPRESSED_R8G8B8: *out = {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE}; return true;
    case UNCOMPRESSED_R5G5B5A1: *out = {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1}; return true;
    case UNCOMPRESSED_R4G4B4A4: *out = {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4}; return true;
    case UNCOMPRESSED_R8G8B8A8: *out = {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE}; return true;
    case UNCOMPRESSED_R32: *out = {GL_R32F, GL_RED, GL_FLOAT}; return true;
    case UNCOMPRESSED_R32G32B32: *out = {GL_RGB32F, GL_RGB, GL_FLOAT}; return true;
    case UNCOMPRESSED_R32G32B32A32: *out = {GL_RGBA32F, GL_RGBA, GL_FLOAT}; return true;
    // *out stays unwritten here, so a caller must check the result before using it.
    default: return false;
    }
}

// Swaps row y with row height - 1 - y through one spare row. With height 5 the pairs are 0/4 and
// 1/3, and row 2 stays put. If the spare row can't be allocated, the image is left in its old
// order.
void flipRows(unsigned char* data, int width, int height, int bpp)
{
    const size_t stride = (size_t)width * bpp;
    unsigned char* tmp = static_cast<unsigned char*>(allocate(stride, 1, "image row"));
    for (int y = 0; tmp != nullptr && y < height / 2; y++) {
        unsigned char* a = data + y * stride;
        unsigned char* b = data + (height - 1 - y) * stride;
        memcpy(tmp, a, stride);
        memcpy(a, b, stride);
        memcpy(b, tmp, stride);
    }
    RL_FREE(tmp);
}

} // namespace

// Makes a one-level texture and returns its GL name. data may be null, as LoadRenderTexture passes
// it, to get storage without pixels. The new texture stays bound in the GL on success.
unsigned int uploadTexture(const void* data, int width, int height, int format)
{
    GlFormat f;
    if (!rendererReady())
        return 0;
    if (!glFormatFor(format, &f)) {
        TraceLog(LOG_WARNING, "TEXTURE: Failed to load texture: format %i not supported", format);
        return 0;
    }
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width > maxSize || height > maxSize) {
        TraceLog(LOG_WARNING, "TEXTURE: Failed to load texture: %ix%i is over the GL's limit of %i", width, height,
                 maxSize);
        return 0;
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // The bind above went straight to the GL, so the renderer's record of what is bound no longer
    // holds.
    forgetBoundTexture();
    const GLenum error = uploadTextureLevel0(data, width, height, format, f.internalFormat, f.format, f.type);
    // The name already exists at this point, so it has to be deleted or it would leak on every
    // refused upload.
    if (error != GL_NO_ERROR) {
        TraceLog(LOG_WARNING, "TEXTURE: Failed to load texture: the GL refused %ix%i (error 0x%04x)", width, height,
                 error);
        glDeleteTextures(1, &id);
        return 0;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // The GL's default minifying filter expects mipmaps; with level 0 alone such a texture is
    // incomplete and can't be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    // Recorded per id, so it must be set again whenever an id gets new contents; null data counts
    // as mixed.
    setTextureAlpha(id, alphaOfPixels(data, width, height, format));
    textureReplaced(id);
    return id;
}

// Opaque means each alpha is 255, binary that 0 occurs too, mixed anything else or unknown. Alphas
// 255, 0, 255 give binary; 255, 128 ends the scan at once with mixed.
TextureAlpha alphaOfPixels(const void* data, int width, int height, int format)
{
    if (data == nullptr)
        return TextureAlpha::mixed;
    switch (format) {
    case UNCOMPRESSED_GRAYSCALE:
    case UNCOMPRESSED_R5G6B5:
    case UNCOMPRESSED_R8G8B8:
    case UNCOMPRESSED_R32:
    case UNCOMPRESSED_R32G32B32: return TextureAlpha::opaque;
    // One alpha bit can hold just fully clear or fully solid, so no scan is needed to rule out
    // mixed.
    case UNCOMPRESSED_R5G5B5A1: return TextureAlpha::binary;
    case UNCOMPRESSED_GRAY_ALPHA:
    case UNCOMPRESSED_R8G8B8A8: break;
    default: return TextureAlpha::mixed;
    }
    // The alpha byte ends each pixel.
    const int bpp = bytesPerPixel(format);
    // Starts on the first alpha byte: offset 1 for gray with alpha (2 bytes a pixel), offset 3 for
    // RGBA8 (4 bytes).
    const unsigned char* pixel = static_cast<const unsigned char*>(data) + bpp - 1;
    TextureAlpha alpha = TextureAlpha::opaque;
    for (size_t i = 0, n = (size_t)width * (size_t)height; i < n; i++, pixel += bpp) {
        if (*pixel == 255)
            continue;
        if (*pixel != 0)
            return TextureAlpha::mixed;
        // The scan goes on, because a later partial alpha still turns the answer into mixed.
        alpha = TextureAlpha::binary;
    }
    return alpha;
}

// width and height must be the texture's own, since the buffer is sized from them and not from the
// GL. The caller owns the returned block; null means no renderer, id 0, an unsupported format or
// no memory.
void* readTexturePixels(unsigned int id, int width, int height, int format)
{
    GlFormat f;
    if (!rendererReady() || id == 0 || !glFormatFor(format, &f))
        return nullptr;
    void* data = allocate((size_t)width * height, (size_t)bytesPerPixel(format), "texture pixels");
    if (data != nullptr)
        readTextureLevel0(id, width, height, format, f.format, f.type, data);
    return data;
}

Image readFramebuffer()
{
    Image image = {};
    const int w = window().screenWidth;
    const int h = window().screenHeight;
    if (!rendererReady() || w <= 0 || h <= 0)
        return image;
    image.data = allocate((size_t)w * h, 4, "screen pixels");
    if (image.data == nullptr)
        return image;
    // Draws still waiting in the batch must reach the GL before the pixels are read, or they would
    // be absent from the image.
    flushBatch();
    commitWindowPass();
    // The caller may be in the middle of drawing into a render texture, so its framebuffer is put
    // back after the read.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // RGBA rows are a multiple of 4 bytes long, so the GL's default pack alignment adds no
    // padding. Rows arrive bottom first, which is why flipRows follows.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, image.data);
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    flipRows(static_cast<unsigned char*>(image.data), w, h, 4);
    image.width = w;
    image.height = h;
    image.mipmaps = 1;
    image.format = UNCOMPRESSED_R8G8B8A8;
    return image;
}

} // namespace orvane_platform

using namespace orvane_platform;

Texture2D LoadTexture(const char* fileName)
{
    Image image = LoadImage(fileName);
    // LoadImage has already said why; one warning per failed file.
    if (image.data == nullptr)
        return Texture2D{};
    Texture2D texture = LoadTextureFromImage(image);
    // The pixels are on the GPU by now, or the upload has failed; either way the CPU copy is done
    // with.
    UnloadImage(image);
    return texture;
}

// The image stays the caller's to unload. On failure id is 0 but width and height are still the
// image's, so test the id and not the size.
Texture2D LoadTextureFromImage(Image image)
{
    Texture2D texture = {0, image.width, image.height, image.mipmaps, image.format};
    // Without a window there is no GL to upload to, and nothing to say per texture.
    if (!rendererReady())
        return texture;
    if (image.data == nullptr || image.width <= 0 || image.height <= 0) {
        TraceLog(LOG_WARNING, "TEXTURE: Failed to load texture from image: no pixel data");
        return texture;
    }
    // uploadTexture has said why when it fails.
    texture.id = uploadTexture(image.data, image.width, image.height, image.format);
    // Only level 0 was uploaded, whatever the image carried; SetTextureFilter relies on this count
    // to choose a filter.
    texture.mipmaps = 1;
    return texture;
}

RenderTexture2D LoadRenderTexture(int width, int height)
{
    RenderTexture2D target = {};
    if (!rendererReady())
        return target;
    if (width <= 0 || height <= 0) {
        TraceLog(LOG_WARNING, "FBO: Failed to create render texture %ix%i", width, height);
        return target;
    }
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    GLint previous = 0;
    // Saved before our own bind, so a call made while another target is bound leaves that one in
    // place.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);

    target.id = fbo;
    target.texture = Texture2D{uploadTexture(nullptr, width, height, UNCOMPRESSED_R8G8B8A8), width, height, 1,
                               UNCOMPRESSED_R8G8B8A8};
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture.id, 0);

    GLuint depth = 0;
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    target.depth = Texture2D{depth, width, height, 1, 19};
    target.depthTexture = false;

    rememberRenderTexture(target.texture.id);
    // Checks the framebuffer that is bound, so it has to run before the old binding returns. An
    // incomplete target is still handed back, with its id set.
    if (!boundFramebufferComplete()) {
        TraceLog(LOG_WARNING, "FBO: [ID %i] Framebuffer object is not complete", fbo);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, previous);
    return target;
}

// Takes a copy of the handle, so the caller's id keeps its old number and must not be used again.
void UnloadTexture(Texture2D texture)
{
    if (texture.id == 0 || !rendererReady())
        return;
    GLuint id = texture.id;
    glDeleteTextures(1, &id);
    // The GL may hand the id out again.
    setTextureAlpha(id, TextureAlpha::mixed);
    textureReplaced(id);
    forgetBoundTexture();
}

void UnloadRenderTexture(RenderTexture2D target)
{
    if (target.id == 0 || !rendererReady())
        return;
    // Done while the texture id still belongs to this target; after the delete the GL may give it
    // to another texture.
    forgetRenderTexture(target.texture.id);
    UnloadTexture(target.texture);
    GLuint depth = target.depth.id;
    glDeleteRenderbuffers(1, &depth);
    GLuint fbo = target.id;
    glDeleteFramebuffers(1, &fbo);
}

// No flush: draws still in the batch are not in the result yet.
Image GetTextureData(Texture2D texture)
{
    Image image = {};
    if (texture.format < UNCOMPRESSED_GRAYSCALE || texture.format > UNCOMPRESSED_R8G8B8A8) {
        TraceLog(LOG_WARNING, "TEXTURE: [ID %i] Data retrieval not supported for pixel format %i", texture.id,
                 texture.format);
        return image;
    }
    image.data = readTexturePixels(texture.id, texture.width, texture.height, texture.format);
    if (image.data == nullptr) {
        TraceLog(LOG_WARNING, "TEXTURE: [ID %i] Failed to read texture data", texture.id);
        return image;
    }
    // Filled in last, so a failed read returns an Image that is zero throughout.
    image.width = texture.width;
    image.height = texture.height;
    image.mipmaps = 1;
    image.format = texture.format;
    return image;
}

void SetTextureFilter(Texture2D texture, int filterMode)
{
    if (texture.id == 0 || !rendererReady())
        return;
    const bool mip = texture.mipmaps > 1;
    GLint minFilter = GL_NEAREST;
    GLint magFilter = GL_NEAREST;
    switch (filterMode) {
    case FILTER_POINT: minFilter = mip ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST; break;
    case FILTER_BILINEAR:
        minFilter = mip ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
        magFilter = GL_LINEAR;
        break;
    // Trilinear and the anisotropic modes all land here and get the same filters. Without mipmaps
    // this falls back to plain bilinear, with a warning.
    default:
        if (!mip)
            TraceLog(LOG_WARNING, "TEXTURE: [ID %i] No mipmaps for trilinear filtering", texture.id);
        minFilter = mip ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
        magFilter = GL_LINEAR;
        break;
    }
    glBindTexture(GL_TEXTURE_2D, texture.id);
    forgetBoundTexture();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    // The pixels are the same, but the texture now looks different when drawn.
    textureReplaced(texture.id);
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------
void DrawTexture(Texture2D texture, int posX, int posY, Color tint)
{
    DrawTextureEx(texture, Vector2{(float)posX, (float)posY}, 0.0f, 1.0f, tint);
}

void DrawTextureEx(Texture2D texture, Vector2 position, float rotation, float scale, Color tint)
{
    const Rectangle source = {0.0f, 0.0f, (float)texture.width, (float)texture.height};
    const Rectangle dest = {position.x, position.y, texture.width * scale, texture.height * scale};
    // With the origin at 0,0 the rotation turns about the top left corner, which stays at
    // position.
    DrawTexturePro(texture, source, dest, Vector2{0.0f, 0.0f}, rotation, tint);
}

// Negative source sizes mirror the texture coordinates; destination sizes
// are used as given, so exactly one negative one winds the quad clockwise.
void DrawTexturePro(Texture2D texture, Rectangle sourceRec, Rectangle destRec, Vector2 origin, float rotation,
                    Color tint)
{
    // The sizes are divisors below, so a zero one has to stop here.
    if (texture.id == 0 || texture.width == 0 || texture.height == 0)
        return;
    onTextureDrawn(texture, sourceRec.height < 0);
    const float w = (float)texture.width;
    const float h = (float)texture.height;

    float uLeft = sourceRec.x / w;
    float uRight = (sourceRec.x + sourceRec.width) / w;
    // The same columns, reversed. In a texture 64 wide, x 16 and width 16 give u 0.25 to 0.5;
    // width -16 gives 0.5 to 0.25.
    if (sourceRec.width < 0) {
        uLeft = (sourceRec.x - sourceRec.width) / w;
        uRight = sourceRec.x / w;
    }
    float vTop = sourceRec.y / h;
    float vBottom = (sourceRec.y + sourceRec.height) / h;
    if (sourceRec.height < 0) {
        vTop = (sourceRec.y - sourceRec.height) / h;
        vBottom = sourceRec.y / h;
    }

    // Local corners relative to the origin, turned clockwise on screen.
    const float c = cosf(rotation * DEG2RAD);
    const float s = sinf(rotation * DEG2RAD);
    // Corners run top left, bottom left, bottom right, top right, and u and v follow the same
    // order.
    const float lx[4] = {-origin.x, -origin.x, destRec.width - origin.x, destRec.width - origin.x};
    const float ly[4] = {-origin.y, destRec.height - origin.y, destRec.height - origin.y, -origin.y};
    const float u[4] = {uLeft, uLeft, uRight, uRight};
    const float v[4] = {vTop, vBottom, vBottom, vTop};

    BatchVertex* out = batchReserve(GL_TRIANGLES, texture.id, 6);
    const float z = depth2D();
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order) {
        // destRec.x and y are where the origin point lands. With y growing downwards, a corner at
        // (10, 0) turned by 90 degrees goes to (0, 10), which is below.
        const float x = destRec.x + lx[i] * c - ly[i] * s;
        const float y = destRec.y + lx[i] * s + ly[i] * c;
        putVertex(out, x, y, z, u[i], v[i], tint);
    }
}

// ---------------------------------------------------------------------------
// Test hooks
// ---------------------------------------------------------------------------
namespace platform_testing {

Image readRenderTexture(RenderTexture2D target)
{
    // GetTextureData doesn't flush, so it is done here.
    flushBatch();
    Image image = GetTextureData(target.texture);
    if (image.data == nullptr)
        return image;
    Image upright = toRgba8(image);
    UnloadImage(image);
    // Texture row 0 is the bottom of what was drawn.
    flipRows(static_cast<unsigned char*>(upright.data), upright.width, upright.height, 4);
    return upright;
}

Image readScreen()
{
    return readFramebuffer();
}

} // namespace platform_testing
