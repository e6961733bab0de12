/*
 * Keeps running hashes in two tables, by texture id and by vertex array, which grow as higher ids
 * are written. Uploads overwrite an entry with a number from one shared counter. Clears restart a
 * target's hash and draws chain onto it, so their order counts. An id not yet seen reads as 0.
 */
#include "renderer/DrawnContent.h"

#include <vector>

namespace orvane_platform {
namespace {

struct Content {
    uint64_t colour = 0;
    uint64_t depth = 0;
};

// By texture id (0: the window) and by vertex array.
std::vector<Content> targets;
std::vector<uint64_t> meshes;
uint64_t handedOut = 0;

// The reference holds only until a call with a higher id resizes the table.
Content& contentOf(unsigned int textureId)
{
    if (textureId >= targets.size())
        targets.resize(textureId + 1);
    return targets[textureId];
}

uint64_t freshNumber()
{
    // Hashing a single word is reversible, so distinct counts give distinct numbers.
    return Fingerprint().add(++handedOut).value();
}

} // namespace

uint64_t textureContent(unsigned int textureId)
{
    return contentOf(textureId).colour;
}

void textureReplaced(unsigned int textureId)
{
    contentOf(textureId).colour = freshNumber();
}

void targetCleared(unsigned int targetTexture, uint64_t clear, bool depthToo)
{
    Content& content = contentOf(targetTexture);
    content.colour = Fingerprint().add(clear).value();
    if (depthToo)
        content.depth = Fingerprint().add(~clear).value();
}

void targetDepthCleared(unsigned int targetTexture)
{
    contentOf(targetTexture).depth = Fingerprint().value();
}

void targetDrawn(unsigned int targetTexture, uint64_t draw, bool depthTested)
{
    Content& content = contentOf(targetTexture);
    Fingerprint colour;
    colour.add(content.colour).add(draw);
    if (depthTested) {
        // What the depth test lets through hangs on the depth the earlier draws left.
        colour.add(content.depth);
        // Comes after the colour, which must take in the depth from before this draw.
        content.depth = Fingerprint().add(content.depth).add(draw).value();
    }
    content.colour = colour.value();
}

uint64_t meshContent(unsigned int vertexArray)
{
    // Unlike contentOf, a lookup here leaves the table's size alone.
    return vertexArray < meshes.size() ? meshes[vertexArray] : 0;
}

void meshUploaded(unsigned int vertexArray)
{
    if (vertexArray >= meshes.size())
        meshes.resize(vertexArray + 1);
    meshes[vertexArray] = freshNumber();
}

} // namespace orvane_platform
