// glTF 2.0 (.gltf/.glb) loading through tinygltf, reading what raylib 3.0
// reads: every primitive of every mesh as one Mesh (node transforms are
// ignored), float positions/normals/texcoords, u16 indices, and the base
// colour factor and texture of each material plus one default material.
#include "PlatformInternal.h"

// tinygltf decodes images through our callback, which uses the image
// loader's decodeImage; stb_image itself is built once, in StbImplementation.cpp.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace orvane_platform {
namespace {

// Bytes inside one buffer view: `count` elements of `elementBytes`, `stride` apart.
struct ViewSpan {
    const unsigned char *start;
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
bool locateInView(const tinygltf::Model &gltf, int viewIndex, size_t offset, size_t count, size_t elementBytes,
                  ViewSpan *span)
{
    if (viewIndex < 0 || (size_t)viewIndex >= gltf.bufferViews.size()) return false;
    const tinygltf::BufferView &view = gltf.bufferViews[viewIndex];
    if (view.buffer < 0 || (size_t)view.buffer >= gltf.buffers.size()) return false;
    const std::vector<unsigned char> &buffer = gltf.buffers[view.buffer].data;
    size_t viewEnd = 0;
    if (__builtin_add_overflow(view.byteOffset, view.byteLength, &viewEnd) || viewEnd > buffer.size()) return false;
    if (elementBytes == 0) elementBytes = view.byteLength;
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
    if (end > view.byteLength || __builtin_mul_overflow(count, elementBytes, &copyBytes)) return false;
    *span = ViewSpan{ buffer.data() + view.byteOffset + offset, count, stride, elementBytes };
    return true;
}

// Accessor `index` located through locateInView. False when it is missing,
// sparse, has more elements than a Mesh can count, or does not fit.
bool locateAccessor(const tinygltf::Model &gltf, int index, size_t elementBytes, ViewSpan *span)
{
    if (index < 0 || (size_t)index >= gltf.accessors.size()) return false;
    const tinygltf::Accessor &acc = gltf.accessors[index];
    if (acc.sparse.isSparse || acc.count > (size_t)INT_MAX) return false;
    return locateInView(gltf, acc.bufferView, acc.byteOffset, acc.count, elementBytes, span);
}

// The elements packed into a malloc'd array (at least one byte), which the
// Mesh then owns. locateInView has checked count * elementBytes.
void *copyElements(const ViewSpan &span)
{
    unsigned char *out = static_cast<unsigned char *>(malloc(span.count > 0 ? span.count * span.elementBytes : 1));
    for (size_t i = 0; i < span.count; i++) {
        memcpy(out + i * span.elementBytes, span.start + i * span.stride, span.elementBytes);
    }
    return out;
}

// An image decoded to RGBA8 into tinygltf's record; a failure leaves it
// empty, and its material then gets texture id 0.
void storePixels(tinygltf::Image *image, const unsigned char *bytes, size_t size)
{
    std::string reason;
    Image decoded = decodeImage(bytes, size, 4, &reason);
    if (decoded.data == nullptr) return;
    const unsigned char *pixels = static_cast<const unsigned char *>(decoded.data);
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
bool decodeUriImage(tinygltf::Image *image, const int, std::string *, std::string *, int, int,
                    const unsigned char *bytes, int size, void *)
{
    if (image->bufferView < 0 && size > 0) storePixels(image, bytes, (size_t)size);
    return true;
}

void decodeViewImages(tinygltf::Model *gltf)
{
    for (tinygltf::Image &image : gltf->images) {
        ViewSpan span = {};
        if (image.bufferView >= 0 && locateInView(*gltf, image.bufferView, 0, 1, 0, &span)) {
            storePixels(&image, span.start, span.elementBytes);
        }
    }
}

enum class PrimitiveResult { Read, Skipped, Damaged };

// Float vector attribute with `components` floats per element, or nullptr
// for another type. *damaged when it does not fit its buffer.
float *readFloats(const tinygltf::Model &gltf, int index, int type, int components, size_t *count, bool *damaged)
{
    if (index < 0 || (size_t)index >= gltf.accessors.size()) return nullptr;
    const tinygltf::Accessor &acc = gltf.accessors[index];
    if (acc.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || acc.type != type) return nullptr;
    ViewSpan span = {};
    if (!locateAccessor(gltf, index, (size_t)components * sizeof(float), &span)) {
        *damaged = true;
        return nullptr;
    }
    *count = span.count;
    return static_cast<float *>(copyElements(span));
}

PrimitiveResult readPrimitive(const tinygltf::Model &gltf, const tinygltf::Primitive &prim, const char *fileName,
                              Mesh *mesh)
{
    bool damaged = false;
    const auto position = prim.attributes.find("POSITION");
    size_t count = 0;
    if (position != prim.attributes.end()) {
        mesh->vertices = readFloats(gltf, position->second, TINYGLTF_TYPE_VEC3, 3, &count, &damaged);
    }
    if (damaged) return PrimitiveResult::Damaged;
    if (mesh->vertices == nullptr) {
        TraceLog(LOG_WARNING, "MODEL: [%s] Primitive without float3 POSITION skipped", fileName);
        return PrimitiveResult::Skipped;
    }
    mesh->vertexCount = (int)count;

    for (const auto &attribute : prim.attributes) {
        size_t n = 0;
        if (attribute.first == "NORMAL") {
            float *normals = readFloats(gltf, attribute.second, TINYGLTF_TYPE_VEC3, 3, &n, &damaged);
            if (normals != nullptr && n == count) {
                mesh->normals = normals;
            } else {
                free(normals);
            }
        } else if (attribute.first.rfind("TEXCOORD_", 0) == 0) {
            // With several sets the last one read wins.
            float *uv = readFloats(gltf, attribute.second, TINYGLTF_TYPE_VEC2, 2, &n, &damaged);
            if (uv != nullptr && n == count) {
                free(mesh->texcoords);
                mesh->texcoords = uv;
            } else {
                free(uv);
                if (!damaged) TraceLog(LOG_WARNING, "MODEL: [%s] Texcoords must be float2", fileName);
            }
        }
        if (damaged) return PrimitiveResult::Damaged;
    }

    mesh->triangleCount = mesh->vertexCount / 3;
    if (prim.indices < 0) return PrimitiveResult::Read;
    const bool u16 = (size_t)prim.indices < gltf.accessors.size() &&
                     gltf.accessors[prim.indices].componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    if (!u16) {
        TraceLog(LOG_WARNING, "MODEL: [%s] Indices must be unsigned short; drawing unindexed", fileName);
        return PrimitiveResult::Read;
    }
    ViewSpan span = {};
    if (!locateAccessor(gltf, prim.indices, sizeof(unsigned short), &span)) return PrimitiveResult::Damaged;
    unsigned short *indices = static_cast<unsigned short *>(copyElements(span));
    for (size_t i = 0; i < span.count; i++) {
        // An index past the vertices would make the GPU read outside the buffer.
        if (indices[i] >= count) {
            free(indices);
            TraceLog(LOG_WARNING, "MODEL: [%s] Index out of range; drawing unindexed", fileName);
            return PrimitiveResult::Read;
        }
    }
    mesh->indices = indices;
    mesh->triangleCount = (int)(span.count / 3);
    return PrimitiveResult::Read;
}

GltfMaterial readMaterial(const tinygltf::Model &gltf, const tinygltf::Material &source, const char *fileName)
{
    GltfMaterial material = { WHITE, false, Image{} };
    const tinygltf::PbrMetallicRoughness &pbr = source.pbrMetallicRoughness;
    if (pbr.baseColorFactor.size() == 4) {
        const std::vector<double> &f = pbr.baseColorFactor;
        material.color = Color{ floatToByte((float)f[0]), floatToByte((float)f[1]), floatToByte((float)f[2]),
                                floatToByte((float)f[3]) };
    }

    const int textureIndex = pbr.baseColorTexture.index;
    if (textureIndex < 0 || (size_t)textureIndex >= gltf.textures.size()) return material;
    material.textured = true;
    const int imageIndex = gltf.textures[textureIndex].source;
    const tinygltf::Image *image =
        imageIndex >= 0 && (size_t)imageIndex < gltf.images.size() ? &gltf.images[imageIndex] : nullptr;
    if (image == nullptr || image->width <= 0 || image->height <= 0 ||
        image->image.size() != (size_t)image->width * image->height * 4) {
        TraceLog(LOG_WARNING, "MODEL: [%s] Base colour image could not be loaded", fileName);
        return material;
    }
    // raylib bakes the factor into the texture as well as into the colour.
    const Color color = material.color;
    material.image = { malloc(image->image.size()), image->width, image->height, 1, UNCOMPRESSED_R8G8B8A8 };
    unsigned char *dst = static_cast<unsigned char *>(material.image.data);
    const float factor[4] = { color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f };
    for (size_t i = 0; i < image->image.size(); i++) {
        dst[i] = (unsigned char)(((float)image->image[i] / 255.0f * factor[i % 4]) * 255.0f);
    }
    return material;
}

std::string directoryOf(const char *fileName)
{
    const char *slash = strrchr(fileName, '/');
    return slash != nullptr ? std::string(fileName, slash) : std::string(".");
}

} // namespace

void unloadGltfData(GltfData *data)
{
    for (Mesh &mesh : data->meshes) UnloadMesh(mesh);
    for (GltfMaterial &material : data->materials) UnloadImage(material.image);
    *data = GltfData{};
}

bool parseGltf(const unsigned char *bytes, size_t size, bool binary, const std::string &baseDir,
               const char *fileName, GltfData *data, std::string *error)
{
    *data = GltfData{};
    if (size > maxFileBytes) {
        *error = "file too large";
        return false;
    }
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(decodeUriImage, nullptr);
    tinygltf::Model gltf;
    std::string err;
    std::string warn;
    const bool ok = binary ? loader.LoadBinaryFromMemory(&gltf, &err, &warn, bytes, (unsigned int)size, baseDir)
                           : loader.LoadASCIIFromString(&gltf, &err, &warn, reinterpret_cast<const char *>(bytes),
                                                        (unsigned int)size, baseDir);
    if (!ok) {
        *error = err.empty() ? "unreadable glTF" : err;
        while (!error->empty() && (error->back() == '\n' || error->back() == '\r')) error->pop_back();
        return false;
    }
    decodeViewImages(&gltf);

    const int defaultMaterial = (int)gltf.materials.size();
    for (const tinygltf::Mesh &source : gltf.meshes) {
        for (const tinygltf::Primitive &prim : source.primitives) {
            Mesh mesh = {};
            const PrimitiveResult result = readPrimitive(gltf, prim, fileName, &mesh);
            if (result != PrimitiveResult::Read) {
                UnloadMesh(mesh);
                if (result == PrimitiveResult::Skipped) continue;
                unloadGltfData(data);
                *error = "an accessor lies outside its buffer";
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
    for (const tinygltf::Material &material : gltf.materials) {
        data->materials.push_back(readMaterial(gltf, material, fileName));
    }
    return true;
}

Model loadGltf(const char *fileName, std::string *error)
{
    Model model = {};
    std::vector<unsigned char> bytes;
    GltfData data;
    const char *dot = strrchr(fileName, '.');
    const bool binary = dot != nullptr && strcasecmp(dot, ".glb") == 0;
    if (!readFileBytes(fileName, maxFileBytes, &bytes, error) ||
        !parseGltf(bytes.data(), bytes.size(), binary, directoryOf(fileName), fileName, &data, error)) {
        return model;
    }

    // The model takes over the meshes; the tinted images become textures.
    const int materialCount = (int)data.materials.size() + 1;
    model.meshCount = (int)data.meshes.size();
    model.meshes = static_cast<Mesh *>(malloc(data.meshes.size() * sizeof(Mesh)));
    for (size_t i = 0; i < data.meshes.size(); i++) {
        uploadMesh(&data.meshes[i]);
        model.meshes[i] = data.meshes[i];
    }
    model.meshMaterial = static_cast<int *>(malloc(data.meshMaterial.size() * sizeof(int)));
    memcpy(model.meshMaterial, data.meshMaterial.data(), data.meshMaterial.size() * sizeof(int));
    model.materialCount = materialCount;
    model.materials = static_cast<Material *>(malloc(materialCount * sizeof(Material)));
    for (int i = 0; i < materialCount - 1; i++) {
        GltfMaterial &source = data.materials[i];
        Material &material = model.materials[i];
        material = LoadMaterialDefault();
        material.maps[MAP_DIFFUSE].color = source.color;
        if (source.textured) {
            material.maps[MAP_DIFFUSE].texture =
                source.image.data != nullptr ? LoadTextureFromImage(source.image) : Texture2D{};
        }
        UnloadImage(source.image);
    }
    model.materials[materialCount - 1] = LoadMaterialDefault();
    return model;
}

} // namespace orvane_platform
