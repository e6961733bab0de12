// glTF 2.0 (.gltf/.glb) loading through tinygltf, reading what raylib 3.0
// reads: every primitive of every mesh as one Mesh (node transforms are
// ignored), float positions/normals/texcoords, u16 indices, and the base
// colour factor and texture of each material plus one default material.
#include "formats/GltfData.h"

#include "formats/Allocation.h"
#include "formats/FileReading.h"
#include "formats/ImageFiles.h"

// tinygltf decodes images through our callback, which uses the image
// loader's decodeImage; stb_image itself is built once, in StbImplementation.cpp.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <strings.h>
#include <vector>

namespace orvane_platform {
namespace {

// Bytes inside one buffer view: `count` elements of `elementBytes`, `stride` apart.
struct ViewSpan {
    const unsigned char* start;
    size_t count;
    size_t stride;
    size_t elementBytes;
};

// Every read of buffer data goes through here: accessors and the embedded
// image alike. A damaged file may hold any count, stride or offset, so each
// sum and product is checked: the view must lie inside its buffer, the
// elements inside the view, and count * elementBytes (what the caller copies
// them into) must not overflow. elementBytes 0 takes the whole view as one
// element. The stride is the view's, or the element size when it has none.
bool locateInView(const tinygltf::Model& gltf, int viewIndex, size_t offset, size_t count, size_t elementBytes,
                  ViewSpan* span)
{
    if (viewIndex < 0 || (size_t)viewIndex >= gltf.bufferViews.size())
        return false;
    const tinygltf::BufferView& view = gltf.bufferViews[viewIndex];
    if (view.buffer < 0 || (size_t)view.buffer >= gltf.buffers.size())
        return false;
    const std::vector<unsigned char>& buffer = gltf.buffers[view.buffer].data;
    size_t viewEnd = 0;
    if (__builtin_add_overflow(view.byteOffset, view.byteLength, &viewEnd) || viewEnd > buffer.size())
        return false;
    if (elementBytes == 0)
        elementBytes = view.byteLength;
    const size_t stride = view.byteStride != 0 ? view.byteStride : elementBytes;
    size_t end = offset;
    size_t copyBytes = 0;
    if (count > 0) {
        size_t last = 0;
        if (__builtin_mul_overflow(count - 1, stride, &last) || __builtin_add_overflow(end, last, &end) ||
            __builtin_add_overflow(end, elementBytes, &end)) {
            return false;
        }
    }
    if (end > view.byteLength || __builtin_mul_overflow(count, elementBytes, &copyBytes))
        return false;
    *span = ViewSpan{buffer.data() + view.byteOffset + offset, count, stride, elementBytes};
    return true;
}

// Accessor `index` located through locateInView. False when it is missing,
// sparse, has more elements than a Mesh can count, or does not fit.
bool locateAccessor(const tinygltf::Model& gltf, int index, size_t elementBytes, ViewSpan* span)
{
    if (index < 0 || (size_t)index >= gltf.accessors.size())
        return false;
    const tinygltf::Accessor& acc = gltf.accessors[index];
    if (acc.sparse.isSparse || acc.count > (size_t)INT_MAX)
        return false;
    return locateInView(gltf, acc.bufferView, acc.byteOffset, acc.count, elementBytes, span);
}

// The elements packed into an array from RL_CALLOC, which the Mesh then owns;
// nullptr, and *failure says why, when there is no memory for it.
void* copyElements(const ViewSpan& span, std::string* failure)
{
    unsigned char* out = static_cast<unsigned char*>(allocate(span.count, span.elementBytes, failure));
    if (out == nullptr)
        return nullptr;
    for (size_t i = 0; i < span.count; i++) {
        memcpy(out + i * span.elementBytes, span.start + i * span.stride, span.elementBytes);
    }
    return out;
}

// An image decoded to RGBA8 into tinygltf's record; a failure leaves it
// empty, and its material then gets texture id 0.
void storePixels(tinygltf::Image* image, const unsigned char* bytes, size_t size)
{
    std::string reason;
    Image decoded = decodeImage(bytes, size, 4, &reason);
    if (decoded.data == nullptr)
        return;
    const unsigned char* pixels = static_cast<const unsigned char*>(decoded.data);
    image->width = decoded.width;
    image->height = decoded.height;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image.assign(pixels, pixels + (size_t)decoded.width * decoded.height * 4);
    UnloadImage(decoded);
}

// tinygltf's image callback, for images it read from a URI. It hands over an
// image in a buffer view without checking that the view lies inside its
// buffer, so those wait for decodeViewImages.
bool decodeUriImage(tinygltf::Image* image, const int, std::string*, std::string*, int, int, const unsigned char* bytes,
                    int size, void*)
{
    if (image->bufferView < 0 && size > 0)
        storePixels(image, bytes, (size_t)size);
    return true;
}

void decodeViewImages(tinygltf::Model* gltf)
{
    for (tinygltf::Image& image : gltf->images) {
        ViewSpan span = {};
        if (image.bufferView >= 0 && locateInView(*gltf, image.bufferView, 0, 1, 0, &span)) {
            storePixels(&image, span.start, span.elementBytes);
        }
    }
}

enum class PrimitiveResult { Read, Skipped, Damaged };

const char* const outsideBuffer = "an accessor lies outside its buffer";

// Float vector attribute with `components` floats per element, or nullptr
// for another type. *failure says why when it does not fit its buffer or
// memory ran out.
float* readFloats(const tinygltf::Model& gltf, int index, int type, int components, size_t* count, std::string* failure)
{
    if (index < 0 || (size_t)index >= gltf.accessors.size())
        return nullptr;
    const tinygltf::Accessor& acc = gltf.accessors[index];
    if (acc.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || acc.type != type)
        return nullptr;
    ViewSpan span = {};
    if (!locateAccessor(gltf, index, (size_t)components * sizeof(float), &span)) {
        *failure = outsideBuffer;
        return nullptr;
    }
    *count = span.count;
    return static_cast<float*>(copyElements(span, failure));
}

// *failure says why a primitive is Damaged.
PrimitiveResult readPrimitive(const tinygltf::Model& gltf, const tinygltf::Primitive& prim, const char* fileName,
                              Mesh* mesh, std::string* failure)
{
    const auto position = prim.attributes.find("POSITION");
    size_t count = 0;
    if (position != prim.attributes.end()) {
        mesh->vertices = readFloats(gltf, position->second, TINYGLTF_TYPE_VEC3, 3, &count, failure);
    }
    if (!failure->empty())
        return PrimitiveResult::Damaged;
    if (mesh->vertices == nullptr) {
        TraceLog(LOG_WARNING, "MODEL: [%s] Primitive without float3 POSITION skipped", fileName);
        return PrimitiveResult::Skipped;
    }
    mesh->vertexCount = (int)count;

    for (const auto& attribute : prim.attributes) {
        size_t n = 0;
        if (attribute.first == "NORMAL") {
            float* normals = readFloats(gltf, attribute.second, TINYGLTF_TYPE_VEC3, 3, &n, failure);
            if (normals != nullptr && n == count) {
                mesh->normals = normals;
            } else {
                RL_FREE(normals);
            }
        } else if (attribute.first.rfind("TEXCOORD_", 0) == 0) {
            // With several sets the last one read wins.
            float* uv = readFloats(gltf, attribute.second, TINYGLTF_TYPE_VEC2, 2, &n, failure);
            if (uv != nullptr && n == count) {
                RL_FREE(mesh->texcoords);
                mesh->texcoords = uv;
            } else {
                RL_FREE(uv);
                if (failure->empty())
                    TraceLog(LOG_WARNING, "MODEL: [%s] Texcoords must be float2", fileName);
            }
        }
        if (!failure->empty())
            return PrimitiveResult::Damaged;
    }

    mesh->triangleCount = mesh->vertexCount / 3;
    if (prim.indices < 0)
        return PrimitiveResult::Read;
    const bool u16 = (size_t)prim.indices < gltf.accessors.size() &&
                     gltf.accessors[prim.indices].componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    if (!u16) {
        TraceLog(LOG_WARNING, "MODEL: [%s] Indices must be unsigned short; drawing unindexed", fileName);
        return PrimitiveResult::Read;
    }
    ViewSpan span = {};
    if (!locateAccessor(gltf, prim.indices, sizeof(unsigned short), &span)) {
        *failure = outsideBuffer;
        return PrimitiveResult::Damaged;
    }
    unsigned short* indices = static_cast<unsigned short*>(copyElements(span, failure));
    if (indices == nullptr)
        return PrimitiveResult::Damaged;
    for (size_t i = 0; i < span.count; i++) {
        // An index past the vertices would make the GPU read outside the buffer.
        if (indices[i] >= count) {
            RL_FREE(indices);
            TraceLog(LOG_WARNING, "MODEL: [%s] Index out of range; drawing unindexed", fileName);
            return PrimitiveResult::Read;
        }
    }
    mesh->indices = indices;
    mesh->triangleCount = (int)(span.count / 3);
    return PrimitiveResult::Read;
}

// `imageFailure` says why an image named by a URI could not be read, if one could not.
GltfMaterial readMaterial(const tinygltf::Model& gltf, const tinygltf::Material& source, const char* fileName,
                          const std::string& imageFailure)
{
    GltfMaterial material = {WHITE, false, Image{}};
    const tinygltf::PbrMetallicRoughness& pbr = source.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4) {
        const std::vector<double>& f = pbr.baseColorFactor;
        material.color = Color{floatToByte((float)f[0]), floatToByte((float)f[1]), floatToByte((float)f[2]),
                               floatToByte((float)f[3])};
    }

    const int textureIndex = pbr.baseColorTexture.index;
    if (textureIndex < 0 || (size_t)textureIndex >= gltf.textures.size())
        return material;
    material.textured = true;
    const int imageIndex = gltf.textures[textureIndex].source;
    const tinygltf::Image* image =
        imageIndex >= 0 && (size_t)imageIndex < gltf.images.size() ? &gltf.images[imageIndex] : nullptr;
    std::string failure;
    void* pixels = nullptr;
    if (image != nullptr && image->width > 0 && image->height > 0 &&
        image->image.size() == (size_t)image->width * image->height * 4) {
        pixels = allocate(image->image.size(), 1, &failure);
    } else if (image != nullptr && !image->uri.empty()) {
        failure = imageFailure;
    }
    if (pixels == nullptr) {
        TraceLog(LOG_WARNING, "MODEL: [%s] Base colour image could not be loaded%s%s", fileName,
                 failure.empty() ? "" : ": ", failure.c_str());
        return material;
    }
    // raylib bakes the factor into the texture as well as into the colour.
    const Color color = material.color;
    material.image = {pixels, image->width, image->height, 1, UNCOMPRESSED_R8G8B8A8};
    unsigned char* dst = static_cast<unsigned char*>(material.image.data);
    const float factor[4] = {color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f};
    for (size_t i = 0; i < image->image.size(); i++) {
        dst[i] = (unsigned char)(((float)image->image[i] / 255.0f * factor[i % 4]) * 255.0f);
    }
    return material;
}

// tinygltf's JSON reading recurses once per level of nesting, so a small
// file nesting arrays thousands deep would overflow the stack. No real model
// comes near this.
const int deepestJson = 64;

// False when arrays and objects nest deeper than deepestJson. Brackets in
// strings do not count; text the JSON parser will refuse anyway may pass.
bool nestingWithinBound(const unsigned char* text, size_t size)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < size; i++) {
        const unsigned char c = text[i];
        if (inString) {
            if (c == '\\') {
                i++;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepestJson)
                return false;
        } else if ((c == ']' || c == '}') && --depth < 0) {
            return true; // the parser stops here
        }
    }
    return true;
}

// The JSON text of a .glb (its first chunk) or .gltf, as tinygltf will read
// it; false when the binary header does not hold one, which tinygltf refuses.
bool jsonText(const unsigned char* bytes, size_t size, bool binary, const unsigned char** text, size_t* length)
{
    *text = bytes;
    *length = size;
    if (!binary)
        return true;
    if (size < 20)
        return false;
    const size_t chunk = (size_t)bytes[12] | (size_t)bytes[13] << 8 | (size_t)bytes[14] << 16 | (size_t)bytes[15] << 24;
    if (chunk > size - 20)
        return false;
    *text = bytes + 20;
    *length = chunk;
    return true;
}

bool unsignedMember(const nlohmann::json& object, const char* key, size_t* value)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number_unsigned())
        return false;
    *value = found->get<size_t>();
    return true;
}

// tinygltf takes the address of an image's first byte in its buffer view
// before it checks the view, so every view an image names must lie inside
// its buffer (whose data tinygltf makes exactly byteLength long) before
// tinygltf is given the file. Strict: anything but plain indices and sizes
// there is refused.
bool imageViewsInsideBuffers(const nlohmann::json& gltf, std::string* error)
{
    const auto images = gltf.find("images");
    if (images == gltf.end() || !images->is_array())
        return true;
    const auto views = gltf.find("bufferViews");
    const auto buffers = gltf.find("buffers");
    for (size_t i = 0; i < images->size(); i++) {
        const nlohmann::json& image = (*images)[i];
        if (!image.is_object() || image.find("bufferView") == image.end())
            continue;
        size_t viewIndex = 0, bufferIndex = 0, offset = 0, length = 0, bufferLength = 0;
        bool inside = unsignedMember(image, "bufferView", &viewIndex) && views != gltf.end() && views->is_array() &&
                      viewIndex < views->size() && (*views)[viewIndex].is_object();
        if (inside) {
            const nlohmann::json& view = (*views)[viewIndex];
            inside = unsignedMember(view, "buffer", &bufferIndex) && unsignedMember(view, "byteLength", &length) &&
                     (view.find("byteOffset") == view.end() || unsignedMember(view, "byteOffset", &offset)) &&
                     buffers != gltf.end() && buffers->is_array() && bufferIndex < buffers->size() &&
                     (*buffers)[bufferIndex].is_object() &&
                     unsignedMember((*buffers)[bufferIndex], "byteLength", &bufferLength) && offset < bufferLength &&
                     length <= bufferLength - offset;
        }
        if (!inside) {
            *error = "image " + std::to_string(i) + "'s buffer view lies outside its buffer";
            return false;
        }
    }
    return true;
}

// What the JSON must pass before tinygltf reads it: the nesting bound and the
// image views. A file whose JSON cannot be parsed is left to tinygltf to refuse.
bool jsonSafe(const unsigned char* bytes, size_t size, bool binary, std::string* error)
{
    const unsigned char* text = nullptr;
    size_t length = 0;
    if (!jsonText(bytes, size, binary, &text, &length))
        return true;
    if (!nestingWithinBound(text, length)) {
        *error = "JSON nested deeper than " + std::to_string(deepestJson) + " levels";
        return false;
    }
    const nlohmann::json gltf = nlohmann::json::parse(text, text + length, nullptr, false);
    return gltf.is_discarded() || !gltf.is_object() || imageViewsInsideBuffers(gltf, error);
}

// Files a .gltf names by URI are read only from the model's own folder: a
// relative path without "..", through readFileBytes (regular files only),
// and all of them together within the one-file limit. tinygltf would also
// look in the working folder and take absolute paths as written.
struct ModelFolder {
    std::string prefix;  // the folder, ending in '/'
    size_t budget;       // bytes the files it names may still take
    std::string failure; // the last file that could not be read, and why
};

bool pathInsideFolder(const std::string& name)
{
    if (name.empty() || name[0] == '/' || name.find('\0') != std::string::npos)
        return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}

// tinygltf asks with the folder joined to the URI; the other place it looks
// (the working folder) is never taken.
bool fileInFolder(const std::string& path, void* user)
{
    ModelFolder& folder = *static_cast<ModelFolder*>(user);
    if (path.compare(0, folder.prefix.size(), folder.prefix) != 0)
        return false;
    const std::string name = path.substr(folder.prefix.size());
    if (!pathInsideFolder(name)) {
        folder.failure = "'" + name + "' is outside the model's folder";
        return false;
    }
    // Whether it is there, and a file, is found out when it is read.
    return true;
}

std::string samePath(const std::string& path, void*)
{
    return path;
}

bool readFolderFile(std::vector<unsigned char>* out, std::string* err, const std::string& path, void* user)
{
    ModelFolder& folder = *static_cast<ModelFolder*>(user);
    const std::string name = path.substr(folder.prefix.size());
    Allocated bytes;
    size_t size = 0;
    std::string reason;
    if (!readFileBytes(path.c_str(), folder.budget, &bytes, &size, &reason)) {
        folder.failure = "'" + name + "': " + reason;
        *err = reason;
        return false;
    }
    folder.budget -= size;
    out->assign(bytes.get(), bytes.get() + size);
    return true;
}

bool refuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*)
{
    *err = "models are only read";
    return false;
}

} // namespace

void unloadGltfData(GltfData* data)
{
    for (Mesh& mesh : data->meshes)
        freeMeshArrays(mesh);
    for (GltfMaterial& material : data->materials)
        UnloadImage(material.image);
    *data = GltfData{};
}

bool parseGltf(const unsigned char* bytes, size_t size, bool binary, const std::string& baseDir, const char* fileName,
               GltfData* data, std::string* error)
{
    *data = GltfData{};
    if (size > maxFileBytes) {
        *error = "file too large";
        return false;
    }
    ModelFolder folder = {baseDir.empty() || baseDir.back() == '/' ? baseDir : baseDir + "/", maxFileBytes, ""};
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(decodeUriImage, nullptr);
    loader.SetFsCallbacks(tinygltf::FsCallbacks{fileInFolder, samePath, readFolderFile, refuseWrite, &folder});
    tinygltf::Model gltf;
    std::string err;
    std::string warn;
    bool ok = false;
    try {
        if (!jsonSafe(bytes, size, binary, error))
            return false;
        ok = binary ? loader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes, (unsigned int)size, baseDir)
                    : loader.LoadASCIIFromString(&gltf, &err, &warn, reinterpret_cast<const char*>(bytes),
                                                 (unsigned int)size, baseDir);
    } catch (const std::bad_alloc&) {
        err = "out of memory";
    }
    if (!ok) {
        // A refused or unreadable file it names says more than tinygltf's "not found".
        *error = !folder.failure.empty() ? folder.failure : err.empty() ? "unreadable glTF" : err;
        while (!error->empty() && (error->back() == '\n' || error->back() == '\r'))
            error->pop_back();
        return false;
    }
    decodeViewImages(&gltf);

    const int defaultMaterial = (int)gltf.materials.size();
    for (const tinygltf::Mesh& source : gltf.meshes) {
        for (const tinygltf::Primitive& prim : source.primitives) {
            Mesh mesh = {};
            std::string failure;
            const PrimitiveResult result = readPrimitive(gltf, prim, fileName, &mesh, &failure);
            if (result != PrimitiveResult::Read) {
                freeMeshArrays(mesh);
                if (result == PrimitiveResult::Skipped)
                    continue;
                unloadGltfData(data);
                *error = failure;
                return false;
            }
            data->meshes.push_back(mesh);
            const bool hasMaterial = prim.material >= 0 && prim.material < defaultMaterial;
            data->meshMaterial.push_back(hasMaterial ? prim.material : defaultMaterial);
        }
    }
    if (data->meshes.empty()) {
        *error = "no mesh primitives";
        return false;
    }
    for (const tinygltf::Material& material : gltf.materials) {
        data->materials.push_back(readMaterial(gltf, material, fileName, folder.failure));
    }
    return true;
}

std::string directoryOf(const char* fileName)
{
    const char* slash = strrchr(fileName, '/');
    if (slash == fileName)
        return "/";
    return slash != nullptr ? std::string(fileName, slash) : std::string(".");
}

void freeMeshArrays(const Mesh& mesh)
{
    RL_FREE(mesh.vboId);
    RL_FREE(mesh.vertices);
    RL_FREE(mesh.texcoords);
    RL_FREE(mesh.texcoords2);
    RL_FREE(mesh.normals);
    RL_FREE(mesh.tangents);
    RL_FREE(mesh.colors);
    RL_FREE(mesh.indices);
    RL_FREE(mesh.animVertices);
    RL_FREE(mesh.animNormals);
    RL_FREE(mesh.boneIds);
    RL_FREE(mesh.boneWeights);
}

} // namespace orvane_platform
