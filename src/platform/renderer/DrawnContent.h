// What each texture, render texture and the window holds, known without reading a pixel back: a
// fingerprint of what made it. Uploaded pixels get a number of their own, never handed out twice;
// a render texture (and the window, id 0) takes a hash of its last clear and of every draw since,
// each draw hashed with the fingerprints of the textures it samples. Equal fingerprints mean
// equal pixels, so a frame whose window fingerprint is the last presented one need not be drawn.
#ifndef ORVANE_DRAWN_CONTENT_H
#define ORVANE_DRAWN_CONTENT_H

#include "renderer/Fingerprint.h"

#include <cstdint>

namespace orvane_platform {

// The window's texture id in these functions.
const unsigned int windowContent = 0;

uint64_t textureContent(unsigned int textureId);
// New pixels or new sampling (an upload, a filter change, an unload): a fresh number.
void textureReplaced(unsigned int textureId);
// A target's colour cleared (with its depth when `depthToo`) to what `clear` says.
void targetCleared(unsigned int targetTexture, uint64_t clear, bool depthToo);
// Only a target's depth cleared.
void targetDepthCleared(unsigned int targetTexture);
// A draw into a target; one with the depth test reads and writes the target's depth as well.
void targetDrawn(unsigned int targetTexture, uint64_t draw, bool depthTested);

// Meshes: a fresh number at every upload, by vertex array.
uint64_t meshContent(unsigned int vertexArray);
void meshUploaded(unsigned int vertexArray);

} // namespace orvane_platform

#endif
