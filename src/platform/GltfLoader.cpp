// glTF 2.0 (.gltf/.glb) loading through tinygltf, reading what raylib 3.0
// reads: every primitive of every mesh as one Mesh (node transforms are
// ignored), float positions/normals/texcoords, u16 indices, and the base
// colour factor and texture of each material plus one default material.
#include "PlatformInternal.h"

#include <stb/stb_image.h>

// tinygltf decodes images through our callback; stb_image itself is built
// once, in StbImplementation.cpp.
#define TINYGLTF_IMPLEMENTATION
#define TINYGLTF_NO_STB_IMAGE
#define TINYGLTF_NO_STB_IMAGE_WRITE
#include <tiny_gltf.h>

#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

namespace orvane_platform {
namespace {

// Decodes every image forced to RGBA8. A failure leaves the image empty and
// does not fail the model: its material then gets texture id 0.
bool decodeImage(tinygltf::Image *image, const int, std::string *, std::string *, int, int,
                 const unsigned char *bytes, int size, void *)
{
    int w = 0, h = 0, channels = 0;
    unsigned char *pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
    if (pixels == nullptr) return true;
    image->width = w;
    image->height = h;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image->image.assign(pixels, pixels + (size_t)w * h * 4);
    stbi_image_free(pixels);
    return true;
}

// Locates accessor data after checking it lies inside its buffer.
const unsigned char *accessorData(const tinygltf::Model &gltf, int index, int elementBytes, size_t *stride,
                                  size_t *count)
{
    if (index < 0 || index >= (int)gltf.accessors.size()) return nullptr;
    const tinygltf::Accessor &acc = gltf.accessors[index];
    if (acc.sparse.isSparse || acc.bufferView < 0 || acc.bufferView >= (int)gltf.bufferViews.size()) return nullptr;
    const tinygltf::BufferView &view = gltf.bufferViews[acc.bufferView];
    if (view.buffer < 0 || view.buffer >= (int)gltf.buffers.size()) return nullptr;
    const std::vector<unsigned char> &data = gltf.buffers[view.buffer].data;
    *stride = view.byteStride != 0 ? view.byteStride : (size_t)elementBytes;
    *count = acc.count;
    const size_t start = view.byteOffset + acc.byteOffset;
    if (acc.count == 0) return data.data() + (start <= data.size() ? start : 0);
    const size_t end = start + *stride * (acc.count - 1) + elementBytes;
    if (end > data.size() || end > view.byteOffset + view.byteLength) return nullptr;
    return data.data() + start;
}

// Float vector attribute with `components` floats per element, or nullptr.
float *readFloats(const tinygltf::Model &gltf, int index, int type, int components, size_t *count)
{
    if (index < 0 || index >= (int)gltf.accessors.size()) return nullptr;
    const tinygltf::Accessor &acc = gltf.accessors[index];
    if (acc.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT || acc.type != type) return nullptr;
    size_t stride = 0;
    const unsigned char *src = accessorData(gltf, index, components * 4, &stride, count);
    if (src == nullptr) return nullptr;
    float *out = static_cast<float *>(malloc((*count > 0 ? *count : 1) * components * sizeof(float)));
    for (size_t i = 0; i < *count; i++) memcpy(out + i * components, src + i * stride, components * sizeof(float));
    return out;
}

bool readPrimitive(const tinygltf::Model &gltf, const tinygltf::Primitive &prim, const char *fileName, Mesh *mesh)
{
    const auto position = prim.attributes.find("POSITION");
    size_t count = 0;
    if (position == prim.attributes.end() ||
        (mesh->vertices = readFloats(gltf, position->second, TINYGLTF_TYPE_VEC3, 3, &count)) == nullptr) {
        TraceLog(LOG_WARNING, "MODEL: [%s] Primitive without float3 POSITION skipped", fileName);
        return false;
    }
    mesh->vertexCount = (int)count;

    for (const auto &attribute : prim.attributes) {
        size_t n = 0;
        if (attribute.first == "NORMAL") {
            float *normals = readFloats(gltf, attribute.second, TINYGLTF_TYPE_VEC3, 3, &n);
            if (normals != nullptr && n == count) {
                mesh->normals = normals;
            } else {
                free(normals);
            }
        } else if (attribute.first.rfind("TEXCOORD_", 0) == 0) {
            // With several sets the last one read wins.
            float *uv = readFloats(gltf, attribute.second, TINYGLTF_TYPE_VEC2, 2, &n);
            if (uv != nullptr && n == count) {
                free(mesh->texcoords);
                mesh->texcoords = uv;
            } else {
                free(uv);
                TraceLog(LOG_WARNING, "MODEL: [%s] Texcoords must be float2", fileName);
            }
        }
    }

    mesh->triangleCount = mesh->vertexCount / 3;
    if (prim.indices < 0) return true;
    size_t stride = 0;
    size_t indexCount = 0;
    const bool u16 = prim.indices < (int)gltf.accessors.size() &&
                     gltf.accessors[prim.indices].componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT;
    const unsigned char *src = u16
                                   ? accessorData(gltf, prim.indices, 2, &stride, &indexCount)
                                   : nullptr;
    if (src == nullptr) {
        TraceLog(LOG_WARNING, "MODEL: [%s] Indices must be unsigned short; drawing unindexed", fileName);
        return true;
    }
    unsigned short *indices = static_cast<unsigned short *>(malloc((indexCount > 0 ? indexCount : 1) * 2));
    for (size_t i = 0; i < indexCount; i++) {
        memcpy(&indices[i], src + i * stride, 2);
        // An index past the vertices would make the GPU read outside the buffer.
        if (indices[i] >= count) {
            free(indices);
            TraceLog(LOG_WARNING, "MODEL: [%s] Index out of range; drawing unindexed", fileName);
            return true;
        }
    }
    mesh->indices = indices;
    mesh->triangleCount = (int)(indexCount / 3);
    return true;
}

Material readMaterial(const tinygltf::Model &gltf, const tinygltf::Material &source, const char *fileName)
{
    Material material = LoadMaterialDefault();
    const tinygltf::PbrMetallicRoughness &pbr = source.pbrMetallicRoughness;
    Color color = WHITE;
    if (pbr.baseColorFactor.size() == 4) {
        color = Color{ (unsigned char)(pbr.baseColorFactor[0] * 255), (unsigned char)(pbr.baseColorFactor[1] * 255),
                       (unsigned char)(pbr.baseColorFactor[2] * 255), (unsigned char)(pbr.baseColorFactor[3] * 255) };
    }
    material.maps[MAP_DIFFUSE].color = color;

    const int textureIndex = pbr.baseColorTexture.index;
    if (textureIndex < 0 || textureIndex >= (int)gltf.textures.size()) return material;
    const int imageIndex = gltf.textures[textureIndex].source;
    const tinygltf::Image *image =
        imageIndex >= 0 && imageIndex < (int)gltf.images.size() ? &gltf.images[imageIndex] : nullptr;
    material.maps[MAP_DIFFUSE].texture = Texture2D{};
    if (image == nullptr || image->width <= 0 ||
        image->image.size() != (size_t)image->width * image->height * 4) {
        TraceLog(LOG_WARNING, "MODEL: [%s] Base colour image could not be loaded", fileName);
        return material;
    }
    // raylib bakes the factor into the texture as well as into the colour.
    Image tinted = { malloc(image->image.size()), image->width, image->height, 1, UNCOMPRESSED_R8G8B8A8 };
    unsigned char *dst = static_cast<unsigned char *>(tinted.data);
    const float factor[4] = { color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f };
    for (size_t i = 0; i < image->image.size(); i++) {
        dst[i] = (unsigned char)(((float)image->image[i] / 255.0f * factor[i % 4]) * 255.0f);
    }
    material.maps[MAP_DIFFUSE].texture = LoadTextureFromImage(tinted);
    UnloadImage(tinted);
    return material;
}

} // namespace

Model loadGltf(const char *fileName, std::string *error)
{
    Model model = {};
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(decodeImage, nullptr);
    tinygltf::Model gltf;
    std::string err;
    std::string warn;
    const char *dot = strrchr(fileName, '.');
    const bool binary = dot != nullptr && strcasecmp(dot, ".glb") == 0;
    const bool ok = binary ? loader.LoadBinaryFromFile(&gltf, &err, &warn, fileName)
                           : loader.LoadASCIIFromFile(&gltf, &err, &warn, fileName);
    if (!ok) {
        *error = err.empty() ? "unreadable glTF" : err;
        while (!error->empty() && (error->back() == '\n' || error->back() == '\r')) error->pop_back();
        return model;
    }

    std::vector<Mesh> meshes;
    std::vector<int> meshMaterial;
    const int materialCount = (int)gltf.materials.size() + 1;
    for (const tinygltf::Mesh &source : gltf.meshes) {
        for (const tinygltf::Primitive &prim : source.primitives) {
            Mesh mesh = {};
            if (!readPrimitive(gltf, prim, fileName, &mesh)) {
                UnloadMesh(mesh);
                continue;
            }
            uploadMesh(&mesh);
            meshes.push_back(mesh);
            const bool hasMaterial = prim.material >= 0 && prim.material < materialCount - 1;
            meshMaterial.push_back(hasMaterial ? prim.material : materialCount - 1);
        }
    }
    if (meshes.empty()) {
        *error = "no mesh primitives";
        return model;
    }

    model.meshCount = (int)meshes.size();
    model.meshes = static_cast<Mesh *>(malloc(meshes.size() * sizeof(Mesh)));
    memcpy(model.meshes, meshes.data(), meshes.size() * sizeof(Mesh));
    model.meshMaterial = static_cast<int *>(malloc(meshMaterial.size() * sizeof(int)));
    memcpy(model.meshMaterial, meshMaterial.data(), meshMaterial.size() * sizeof(int));
    model.materialCount = materialCount;
    model.materials = static_cast<Material *>(malloc(materialCount * sizeof(Material)));
    for (int i = 0; i < materialCount - 1; i++) model.materials[i] = readMaterial(gltf, gltf.materials[i], fileName);
    model.materials[materialCount - 1] = LoadMaterialDefault();
    return model;
}

} // namespace orvane_platform
