// Meshes and models: generation, GPU upload, default materials and drawing.
// No lighting: a mesh shows its diffuse texture times colour times tint.
#include "modules/Models.h"
#include "backend/GLResources.h"
#include "formats/Allocation.h"
#include "formats/FileReading.h"
#include "formats/GltfData.h"
#include "raymath.h"
#include "renderer/DrawnContent.h"
#include "renderer/Renderer.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <strings.h>
#include <unordered_map>
#include <vector>

namespace orvane_platform {
namespace {

int defaultShaderLocations[MAX_SHADER_LOCATIONS] = {};

// Vertex buffer slots, as raylib numbers them in Mesh::vboId, and one more of ours after them: the
// GL type of the uploaded indices (0 for a mesh drawn without).
enum {
    VboPositions = 0,
    VboTexcoords = 1,
    VboNormals = 2,
    VboColors = 3,
    VboIndices = 6,
    VboCount = 7,
    VboIndexType = 7
};

// Bytes of each mesh buffer the GL driver holds, and all of them together.
std::unordered_map<GLuint, size_t> bufferBytes;
size_t meshBufferBytes = 0;

GLuint uploadBuffer(GLenum target, const void* data, size_t bytes)
{
    GLuint id = 0;
    glGenBuffers(1, &id);
    glBindBuffer(target, id);
    allocateBuffer(target, (GLsizeiptr)bytes, data, GL_STATIC_DRAW);
    bufferBytes[id] = bytes;
    meshBufferBytes += bytes;
    return id;
}

void deleteBuffer(GLuint id)
{
    const auto known = bufferBytes.find(id);
    if (known != bufferBytes.end()) {
        meshBufferBytes -= known->second;
        bufferBytes.erase(known);
    }
    glDeleteBuffers(1, &id);
}

// What the shader reads of one vertex, bit for bit: vertices equal here draw the same pixels.
struct SharedVertex {
    float position[3];
    float texcoord[2];
    unsigned char color[4];
    bool operator==(const SharedVertex& o) const { return memcmp(this, &o, sizeof(SharedVertex)) == 0; }
};

SharedVertex vertexOf(const Mesh& mesh, size_t i)
{
    SharedVertex v = {};
    memcpy(v.position, mesh.vertices + 3 * i, sizeof(v.position));
    if (mesh.texcoords != nullptr)
        memcpy(v.texcoord, mesh.texcoords + 2 * i, sizeof(v.texcoord));
    if (mesh.colors != nullptr)
        memcpy(v.color, mesh.colors + 4 * i, sizeof(v.color));
    return v;
}

size_t hashOf(const SharedVertex& v)
{
    static_assert(sizeof(SharedVertex) % sizeof(uint32_t) == 0, "hashed as whole words");
    uint32_t words[sizeof(SharedVertex) / sizeof(uint32_t)];
    memcpy(words, &v, sizeof(words));
    uint64_t h = 0;
    for (uint32_t w : words)
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    // The table takes the low bits, which the multiplications alone leave depending only on the
    // words' low bits (alike for points of a regular grid): mix the high bits down.
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    return (size_t)h;
}

// A mesh without indices as distinct vertices and the indices of its triangles, in the same order.
struct IndexedCopy {
    std::vector<float> positions;
    std::vector<float> texcoords;
    std::vector<unsigned char> colors;
    std::vector<unsigned int> indices;
};

// The slot of a vertex's hash in a table of 1 + distinct vertex numbers (0: empty): the first
// empty one, or the one holding a vertex equal to v. The table is a power of two, never full.
size_t slotOf(const std::vector<unsigned int>& table, const std::vector<SharedVertex>& distinct, const SharedVertex& v)
{
    const size_t mask = table.size() - 1;
    size_t slot = hashOf(v) & mask;
    while (table[slot] != 0 && !(distinct[table[slot] - 1] == v))
        slot = (slot + 1) & mask;
    return slot;
}

IndexedCopy shareRepeatedVertices(const Mesh& mesh)
{
    const size_t n = (size_t)mesh.vertexCount;
    // Open addressing in one flat table kept at most half full, doubled as distinct vertices come:
    // a large terrain has hundreds of thousands of vertices, and a node per vertex would cost more
    // than the sharing itself.
    std::vector<unsigned int> table(64, 0);
    std::vector<SharedVertex> distinct;
    IndexedCopy copy;
    copy.indices.resize(n);
    for (size_t i = 0; i < n; i++) {
        const SharedVertex v = vertexOf(mesh, i);
        const size_t slot = slotOf(table, distinct, v);
        if (table[slot] == 0) {
            distinct.push_back(v);
            table[slot] = (unsigned int)distinct.size();
        }
        copy.indices[i] = table[slot] - 1;
        if (2 * distinct.size() > table.size()) {
            table.assign(2 * table.size(), 0);
            for (size_t d = 0; d < distinct.size(); d++)
                table[slotOf(table, distinct, distinct[d])] = (unsigned int)(d + 1);
        }
    }
    copy.positions.resize(distinct.size() * 3);
    if (mesh.texcoords != nullptr)
        copy.texcoords.resize(distinct.size() * 2);
    if (mesh.colors != nullptr)
        copy.colors.resize(distinct.size() * 4);
    for (size_t d = 0; d < distinct.size(); d++) {
        memcpy(&copy.positions[3 * d], distinct[d].position, sizeof(distinct[d].position));
        if (mesh.texcoords != nullptr)
            memcpy(&copy.texcoords[2 * d], distinct[d].texcoord, sizeof(distinct[d].texcoord));
        if (mesh.colors != nullptr)
            memcpy(&copy.colors[4 * d], distinct[d].color, sizeof(distinct[d].color));
    }
    return copy;
}

size_t vertexBytes(const Mesh& mesh, size_t count)
{
    return count *
           (3 * sizeof(float) + (mesh.texcoords != nullptr ? 2 * sizeof(float) : 0) + (mesh.colors != nullptr ? 4 : 0));
}

void uploadAttributes(Mesh* mesh, const float* positions, const float* texcoords, const unsigned char* colors,
                      size_t count)
{
    mesh->vboId[VboPositions] = uploadBuffer(GL_ARRAY_BUFFER, positions, count * 3 * sizeof(float));
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    if (mesh->texcoords != nullptr) {
        mesh->vboId[VboTexcoords] = uploadBuffer(GL_ARRAY_BUFFER, texcoords, count * 2 * sizeof(float));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(1);
    }
    if (mesh->colors != nullptr) {
        mesh->vboId[VboColors] = uploadBuffer(GL_ARRAY_BUFFER, colors, count * 4);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, nullptr);
        glEnableVertexAttribArray(3);
    }
}

// Uploads a mesh without indices as distinct vertices and indices when that takes fewer bytes;
// false when it would not, or when memory for the shared copy runs out (the mesh then goes up as
// it is). Every allocation comes before the first upload, so a failed one leaves nothing half done.
bool uploadShared(Mesh* mesh)
{
    const size_t n = (size_t)mesh->vertexCount;
    if (n != (size_t)mesh->triangleCount * 3)
        return false;
    IndexedCopy copy;
    std::vector<unsigned short> shorts;
    try {
        copy = shareRepeatedVertices(*mesh);
        if (copy.positions.size() / 3 <= largestShortIndexedMesh())
            shorts.assign(copy.indices.begin(), copy.indices.end());
    } catch (const std::bad_alloc&) {
        return false;
    }
    const size_t distinct = copy.positions.size() / 3;
    const bool shortIndices = distinct <= largestShortIndexedMesh();
    const size_t indexBytes = shortIndices ? sizeof(unsigned short) : sizeof(unsigned int);
    if (vertexBytes(*mesh, distinct) + n * indexBytes >= vertexBytes(*mesh, n))
        return false;
    uploadAttributes(mesh, copy.positions.data(), copy.texcoords.data(), copy.colors.data(), distinct);
    if (shortIndices) {
        mesh->vboId[VboIndices] = uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, shorts.data(), n * indexBytes);
        mesh->vboId[VboIndexType] = GL_UNSIGNED_SHORT;
    } else {
        mesh->vboId[VboIndices] = uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, copy.indices.data(), n * indexBytes);
        mesh->vboId[VboIndexType] = GL_UNSIGNED_INT;
    }
    return true;
}

Model cubeModel()
{
    return LoadModelFromMesh(GenMeshCube(1.0f, 1.0f, 1.0f));
}

// What a mesh that cannot be made becomes: no vertices, nothing drawn.
Mesh emptyMesh()
{
    Mesh mesh = {};
    uploadMesh(&mesh);
    return mesh;
}

// Meshes and materials of a glTF/glb file, uploaded; meshCount 0 (and *error says why) when no
// mesh was read.
Model loadGltf(const char* fileName, std::string* error)
{
    Model model = {};
    Allocated bytes;
    size_t size = 0;
    GltfData data;
    const char* dot = strrchr(fileName, '.');
    const bool binary = dot != nullptr && strcasecmp(dot, ".glb") == 0;
    if (!readFileBytes(fileName, maxFileBytes, &bytes, &size, error) ||
        !parseGltf(bytes.get(), size, binary, directoryOf(fileName), fileName, &data, error)) {
        return model;
    }
    bytes.reset();

    // The model takes over the meshes; the tinted images become textures.
    const size_t materialCount = data.materials.size() + 1;
    model.meshes = static_cast<Mesh*>(allocate(data.meshes.size(), sizeof(Mesh), error));
    model.meshMaterial = static_cast<int*>(allocate(data.meshMaterial.size(), sizeof(int), error));
    model.materials = static_cast<Material*>(allocate(materialCount, sizeof(Material), error));
    if (model.meshes == nullptr || model.meshMaterial == nullptr || model.materials == nullptr) {
        RL_FREE(model.meshes);
        RL_FREE(model.meshMaterial);
        RL_FREE(model.materials);
        unloadGltfData(&data);
        return Model{};
    }
    model.meshCount = (int)data.meshes.size();
    for (size_t i = 0; i < data.meshes.size(); i++) {
        uploadMesh(&data.meshes[i]);
        model.meshes[i] = data.meshes[i];
    }
    memcpy(model.meshMaterial, data.meshMaterial.data(), data.meshMaterial.size() * sizeof(int));
    model.materialCount = (int)materialCount;
    for (size_t i = 0; i + 1 < materialCount; i++) {
        GltfMaterial& source = data.materials[i];
        Material& material = model.materials[i];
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

} // namespace

// Positions, texcoords and colours go to the GPU; normals stay on the CPU
// since nothing is lit.
void uploadMesh(Mesh* mesh)
{
    mesh->vboId = static_cast<unsigned int*>(RL_CALLOC(VboCount + 1, sizeof(unsigned int)));
    if (!rendererReady() || mesh->vertexCount <= 0 || mesh->vertices == nullptr)
        return;
    glGenVertexArrays(1, &mesh->vaoId);
    meshUploaded(mesh->vaoId);
    bindVertexArray(mesh->vaoId);
    if (mesh->indices != nullptr) {
        uploadAttributes(mesh, mesh->vertices, mesh->texcoords, mesh->colors, (size_t)mesh->vertexCount);
        mesh->vboId[VboIndices] = uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indices,
                                               (size_t)mesh->triangleCount * 3 * sizeof(unsigned short));
        mesh->vboId[VboIndexType] = GL_UNSIGNED_SHORT;
    } else if (!uploadShared(mesh)) {
        uploadAttributes(mesh, mesh->vertices, mesh->texcoords, mesh->colors, (size_t)mesh->vertexCount);
    }
}

void drawUploadedMesh(const Mesh& mesh)
{
    if (mesh.vboId[VboIndexType] != 0) {
        glDrawElements(GL_TRIANGLES, mesh.triangleCount * 3, mesh.vboId[VboIndexType], nullptr);
    } else {
        glDrawArrays(GL_TRIANGLES, 0, mesh.vertexCount);
    }
}

bool hasVertexColours(const Mesh& mesh)
{
    return mesh.vboId != nullptr && mesh.vboId[VboColors] != 0;
}

size_t uploadedMeshBytes()
{
    return meshBufferBytes;
}

} // namespace orvane_platform

using namespace orvane_platform;

// Box centred on the origin, four vertices per face with flat normals; each
// face is (0,1,2),(0,2,3) and counter-clockwise seen from outside.
Mesh GenMeshCube(float width, float height, float length)
{
    struct Face {
        float normal[3];
        float corner[4][3]; // signs of x, y, z
        float uv[4][2];
    };
    static const Face faces[6] = {
        {{0, 0, 1}, {{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {{0, 0, -1}, {{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}, {{1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {{0, 1, 0}, {{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
        {{0, -1, 0}, {{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
        {{1, 0, 0}, {{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}, {{1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {{-1, 0, 0}, {{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    };
    Mesh mesh = {};
    mesh.vertexCount = 24;
    mesh.triangleCount = 12;
    mesh.vertices = static_cast<float*>(RL_MALLOC(24 * 3 * sizeof(float)));
    mesh.texcoords = static_cast<float*>(RL_MALLOC(24 * 2 * sizeof(float)));
    mesh.normals = static_cast<float*>(RL_MALLOC(24 * 3 * sizeof(float)));
    mesh.indices = static_cast<unsigned short*>(RL_MALLOC(36 * sizeof(unsigned short)));
    const float half[3] = {width / 2.0f, height / 2.0f, length / 2.0f};
    for (int f = 0; f < 6; f++) {
        for (int c = 0; c < 4; c++) {
            const int v = f * 4 + c;
            for (int k = 0; k < 3; k++) {
                mesh.vertices[v * 3 + k] = faces[f].corner[c][k] * half[k];
                mesh.normals[v * 3 + k] = faces[f].normal[k];
            }
            mesh.texcoords[v * 2] = faces[f].uv[c][0];
            mesh.texcoords[v * 2 + 1] = faces[f].uv[c][1];
        }
        const unsigned short base = (unsigned short)(f * 4);
        const unsigned short tri[6] = {base, (unsigned short)(base + 1), (unsigned short)(base + 2),
                                       base, (unsigned short)(base + 2), (unsigned short)(base + 3)};
        memcpy(mesh.indices + f * 6, tri, sizeof(tri));
    }
    uploadMesh(&mesh);
    return mesh;
}

// Unindexed grid anchored at the origin corner. Cell spacing is size/map
// (not size/(map - 1)) while UVs run over map - 1, as in raylib 3.0.
Mesh GenMeshHeightmap(Image heightmap, Vector3 size)
{
    Mesh mesh = {};
    const int mapX = heightmap.width;
    const int mapZ = heightmap.height;
    if (heightmap.data == nullptr || mapX < 2 || mapZ < 2) {
        TraceLog(LOG_WARNING, "MESH: Heightmap needs at least 2x2 pixels");
        return emptyMesh();
    }
    // Six vertices per cell, each vertex counted in an int.
    const size_t cells = (size_t)(mapX - 1) * (size_t)(mapZ - 1);
    if (cells > (size_t)INT_MAX / 6) {
        TraceLog(LOG_WARNING, "MESH: Heightmap of %ix%i pixels has more vertices than a mesh can count", mapX, mapZ);
        return emptyMesh();
    }
    const size_t vertices = cells * 6;
    // After a failure nothing more is asked for, so memory running out is one warning.
    Color* pixels = GetImageData(heightmap);
    mesh.vertices = pixels != nullptr ? allocateArray<float>(vertices * 3, "heightmap vertices") : nullptr;
    mesh.texcoords = mesh.vertices != nullptr ? allocateArray<float>(vertices * 2, "heightmap texcoords") : nullptr;
    mesh.normals = mesh.texcoords != nullptr ? allocateArray<float>(vertices * 3, "heightmap normals") : nullptr;
    if (mesh.normals == nullptr) {
        RL_FREE(pixels);
        UnloadMesh(mesh);
        return emptyMesh();
    }
    mesh.vertexCount = (int)vertices;
    mesh.triangleCount = (int)(cells * 2);

    const Vector3 scale = {size.x / mapX, size.y / 255.0f, size.z / mapZ};
    auto heightAt = [&](int x, int z) {
        const Color c = pixels[x + z * mapX];
        return (float)((c.r + c.g + c.b) / 3) * scale.y;
    };
    float* v = mesh.vertices;
    float* t = mesh.texcoords;
    float* n = mesh.normals;
    for (int z = 0; z < mapZ - 1; z++) {
        for (int x = 0; x < mapX - 1; x++) {
            // Corners A(x,z), B(x,z+1), C(x+1,z), D(x+1,z+1); triangles ABC and CBD.
            const int cx[6] = {x, x, x + 1, x + 1, x, x + 1};
            const int cz[6] = {z, z + 1, z, z, z + 1, z + 1};
            Vector3 p[6];
            for (int k = 0; k < 6; k++) {
                p[k] = Vector3{cx[k] * scale.x, heightAt(cx[k], cz[k]), cz[k] * scale.z};
                *v++ = p[k].x;
                *v++ = p[k].y;
                *v++ = p[k].z;
                *t++ = (float)cx[k] / (mapX - 1);
                *t++ = (float)cz[k] / (mapZ - 1);
            }
            for (int tri = 0; tri < 2; tri++) {
                const Vector3* q = p + tri * 3;
                const Vector3 normal =
                    Vector3Normalize(Vector3CrossProduct(Vector3Subtract(q[1], q[0]), Vector3Subtract(q[2], q[0])));
                for (int k = 0; k < 3; k++) {
                    *n++ = normal.x;
                    *n++ = normal.y;
                    *n++ = normal.z;
                }
            }
        }
    }
    RL_FREE(pixels);
    uploadMesh(&mesh);
    return mesh;
}

void UnloadMesh(Mesh mesh)
{
    if (rendererReady()) {
        if (mesh.vboId != nullptr) {
            for (int i = 0; i < VboCount; i++) {
                if (mesh.vboId[i] != 0)
                    deleteBuffer(mesh.vboId[i]);
            }
        }
        if (mesh.vaoId != 0) {
            // A deleted name may come back from glGenVertexArrays: drop the cached binding.
            bindVertexArray(0);
            glDeleteVertexArrays(1, &mesh.vaoId);
        }
    }
    freeMeshArrays(mesh);
}

Material LoadMaterialDefault(void)
{
    Material material = {};
    material.shader = Shader{meshShaderProgram(), defaultShaderLocations};
    material.maps = static_cast<MaterialMap*>(RL_CALLOC(MAX_MATERIAL_MAPS, sizeof(MaterialMap)));
    material.maps[MAP_DIFFUSE].texture = Texture2D{defaultTextureId(), 1, 1, 1, UNCOMPRESSED_R8G8B8A8};
    material.maps[MAP_DIFFUSE].color = WHITE;
    material.maps[MAP_SPECULAR].color = WHITE;
    return material;
}

// Shallow: the model takes over the mesh, and UnloadModel frees it.
Model LoadModelFromMesh(Mesh mesh)
{
    Model model = {};
    model.transform = MatrixIdentity();
    model.meshCount = 1;
    model.meshes = static_cast<Mesh*>(RL_MALLOC(sizeof(Mesh)));
    model.meshes[0] = mesh;
    model.materialCount = 1;
    model.materials = static_cast<Material*>(RL_MALLOC(sizeof(Material)));
    model.materials[0] = LoadMaterialDefault();
    model.meshMaterial = static_cast<int*>(RL_CALLOC(1, sizeof(int)));
    return model;
}

// Anything that yields no mesh becomes a 1x1x1 white cube, as in raylib.
Model LoadModel(const char* fileName)
{
    if (fileName == nullptr)
        fileName = "";
    const char* dot = strrchr(fileName, '.');
    const bool gltf = dot != nullptr && (strcasecmp(dot, ".gltf") == 0 || strcasecmp(dot, ".glb") == 0);
    std::string error = "unsupported file format";
    Model model = {};
    if (gltf)
        model = loadGltf(fileName, &error);
    if (model.meshCount == 0) {
        UnloadModel(model);
        TraceLog(LOG_WARNING, "MODEL: [%s] Failed to load model (%s), using a default cube", fileName, error.c_str());
        return cubeModel();
    }
    model.transform = MatrixIdentity();
    return model;
}

// Frees meshes and material map arrays; material textures stay with whoever
// loaded them, as in raylib 3.0.
void UnloadModel(Model model)
{
    for (int i = 0; i < model.meshCount; i++)
        UnloadMesh(model.meshes[i]);
    for (int i = 0; i < model.materialCount; i++) {
        RL_FREE(model.materials[i].maps);
        RL_FREE(model.materials[i].params);
    }
    RL_FREE(model.meshes);
    RL_FREE(model.materials);
    RL_FREE(model.meshMaterial);
    RL_FREE(model.bones);
    RL_FREE(model.bindPose);
}

void DrawModel(Model model, Vector3 position, float scale, Color tint)
{
    DrawModelEx(model, position, Vector3{0.0f, 1.0f, 0.0f}, 0.0f, Vector3{scale, scale, scale}, tint);
}

// world = T(position) * R(axis, angle) * S(scale) * model.transform, drawn now
// (not batched). The diffuse colour times the tint is truncated per channel.
void DrawModelEx(Model model, Vector3 position, Vector3 rotationAxis, float rotationAngle, Vector3 scale, Color tint)
{
    const Matrix s = MatrixScale(scale.x, scale.y, scale.z);
    const Matrix r = MatrixRotate(rotationAxis, rotationAngle * DEG2RAD);
    const Matrix t = MatrixTranslate(position.x, position.y, position.z);
    const Matrix world = MatrixMultiply(model.transform, MatrixMultiply(MatrixMultiply(s, r), t));
    for (int i = 0; i < model.meshCount; i++) {
        const int m = model.meshMaterial != nullptr ? model.meshMaterial[i] : 0;
        if (m < 0 || m >= model.materialCount || model.materials[m].maps == nullptr)
            continue;
        const MaterialMap& map = model.materials[m].maps[MAP_DIFFUSE];
        const Color c = map.color;
        const Color tinted = {
            (unsigned char)(((double)c.r / 255.0) * ((double)tint.r / 255.0) * 255.0),
            (unsigned char)(((double)c.g / 255.0) * ((double)tint.g / 255.0) * 255.0),
            (unsigned char)(((double)c.b / 255.0) * ((double)tint.b / 255.0) * 255.0),
            (unsigned char)(((double)c.a / 255.0) * ((double)tint.a / 255.0) * 255.0),
        };
        drawMeshNow(model.meshes[i], world, tinted, map.texture.id);
    }
}
