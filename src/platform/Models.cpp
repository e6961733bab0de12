// Meshes and models: generation, GPU upload, default materials and drawing.
// No lighting: a mesh shows its diffuse texture times colour times tint.
#include "PlatformInternal.h"
#include "raymath.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>

namespace orvane_platform {
namespace {

// Static storage shared by the shader of each default material, which is why UnloadModel frees a
// material's maps and params but leaves its shader locations alone.
int defaultShaderLocations[MAX_SHADER_LOCATIONS] = {};

// Vertex buffer slots, as raylib numbers them in Mesh::vboId.
enum { VboPositions = 0, VboTexcoords = 1, VboNormals = 2, VboColors = 3, VboIndices = 6, VboCount = 7 };

// Leaves the new buffer bound to target, and uploadMesh relies on that: glVertexAttribPointer
// captures the current GL_ARRAY_BUFFER, and an element buffer is recorded in the bound vertex
// array. So the vertex array must be bound before this call, and the attribute pointer set before
// the next one.
GLuint uploadBuffer(GLenum target, const void *data, size_t bytes)
{
    GLuint id = 0;
    glGenBuffers(1, &id);
    glBindBuffer(target, id);
    glBufferData(target, bytes, data, GL_STATIC_DRAW);
    return id;
}

Model cubeModel() { return LoadModelFromMesh(GenMeshCube(1.0f, 1.0f, 1.0f)); }

// What a mesh that cannot be made becomes: no vertices, nothing drawn.
Mesh emptyMesh()
{
    Mesh mesh = {};
    // With no vertices this only allocates the zeroed vboId array, so an empty mesh has the same
    // layout as an uploaded one and UnloadMesh can take either.
    uploadMesh(&mesh);
    return mesh;
}

} // namespace

// Positions, texcoords and colours go to the GPU; normals stay on the CPU
// since nothing is lit.
void uploadMesh(Mesh *mesh)
{
    // Allocated before the early return, so vboId is set even when nothing reaches the GPU. An
    // entry of 0 means that buffer was not made. Call this once per mesh: a second call would
    // overwrite the ids and lose the buffers they name.
    mesh->vboId = static_cast<unsigned int *>(calloc(VboCount, sizeof(unsigned int)));
    if (!rendererReady() || mesh->vertexCount <= 0 || mesh->vertices == nullptr) return;
    const size_t n = (size_t)mesh->vertexCount;
    glGenVertexArrays(1, &mesh->vaoId);
    bindVertexArray(mesh->vaoId);

    mesh->vboId[VboPositions] = uploadBuffer(GL_ARRAY_BUFFER, mesh->vertices, n * 3 * sizeof(float));
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    if (mesh->texcoords != nullptr) {
        mesh->vboId[VboTexcoords] = uploadBuffer(GL_ARRAY_BUFFER, mesh->texcoords, n * 2 * sizeof(float));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glEnableVertexAttribArray(1);
    }
    if (mesh->colors != nullptr) {
        mesh->vboId[VboColors] = uploadBuffer(GL_ARRAY_BUFFER, mesh->colors, n * 4);
        // GL_TRUE maps the bytes 0 to 255 onto 0.0 to 1.0 for the shader. The buffer is therefore
        // four bytes per vertex, not four floats.
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, nullptr);
        glEnableVertexAttribArray(3);
    }
    if (mesh->indices != nullptr) {
        // The size follows triangleCount, so indices left over after the last whole triangle are
        // not uploaded: 7 indices in a glTF file make 2 triangles, and 6 are sent.
        mesh->vboId[VboIndices] = uploadBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indices,
                                               (size_t)mesh->triangleCount * 3 * sizeof(unsigned short));
    }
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
        { { 0, 0, 1 }, { { -1, -1, 1 }, { 1, -1, 1 }, { 1, 1, 1 }, { -1, 1, 1 } }, { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } } },
        { { 0, 0, -1 }, { { -1, -1, -1 }, { -1, 1, -1 }, { 1, 1, -1 }, { 1, -1, -1 } }, { { 1, 0 }, { 1, 1 }, { 0, 1 }, { 0, 0 } } },
        { { 0, 1, 0 }, { { -1, 1, -1 }, { -1, 1, 1 }, { 1, 1, 1 }, { 1, 1, -1 } }, { { 0, 1 }, { 0, 0 }, { 1, 0 }, { 1, 1 } } },
        { { 0, -1, 0 }, { { -1, -1, -1 }, { 1, -1, -1 }, { 1, -1, 1 }, { -1, -1, 1 } }, { { 1, 1 }, { 0, 1 }, { 0, 0 }, { 1, 0 } } },
        { { 1, 0, 0 }, { { 1, -1, -1 }, { 1, 1, -1 }, { 1, 1, 1 }, { 1, -1, 1 } }, { { 1, 0 }, { 1, 1 }, { 0, 1 }, { 0, 0 } } },
        { { -1, 0, 0 }, { { -1, -1, -1 }, { -1, -1, 1 }, { -1, 1, 1 }, { -1, 1, -1 } }, { { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } } },
    };
    Mesh mesh = {};
    // Eight corners cannot be shared between faces, because each corner needs a different normal
    // in each of the three faces it touches. That makes 6 * 4 = 24 vertices, and 6 * 2 triangles
    // use 36 indices.
    mesh.vertexCount = 24;
    mesh.triangleCount = 12;
    mesh.vertices = static_cast<float *>(malloc(24 * 3 * sizeof(float)));
    mesh.texcoords = static_cast<float *>(malloc(24 * 2 * sizeof(float)));
    mesh.normals = static_cast<float *>(malloc(24 * 3 * sizeof(float)));
    mesh.indices = static_cast<unsigned short *>(malloc(36 * sizeof(unsigned short)));
    // The corner signs multiply half the size, so a width of 2 runs from -1 to 1 in x.
    const float half[3] = { width / 2.0f, height / 2.0f, length / 2.0f };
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
        // Each face indexes only its own four vertices: face 2 starts at 8 and gets 8, 9, 10, 8,
        // 10, 11.
        const unsigned short base = (unsigned short)(f * 4);
        const unsigned short tri[6] = { base, (unsigned short)(base + 1), (unsigned short)(base + 2),
                                        base, (unsigned short)(base + 2), (unsigned short)(base + 3) };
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
    // Dividing the limit instead of multiplying the cells keeps the test itself from overflowing.
    // Past it, the int vertexCount could not hold the result.
    if (cells > (size_t)INT_MAX / 6) {
        TraceLog(LOG_WARNING, "MESH: Heightmap of %ix%i pixels has more vertices than a mesh can count", mapX, mapZ);
        return emptyMesh();
    }
    // A 3x3 image has 2 * 2 = 4 cells, so 24 vertices and 8 triangles.
    const size_t vertices = cells * 6;
    // After a failure nothing more is asked for, so memory running out is one warning.
    Color *pixels = GetImageData(heightmap);
    mesh.vertices = pixels != nullptr ? allocateArray<float>(vertices * 3, "heightmap vertices") : nullptr;
    mesh.texcoords = mesh.vertices != nullptr ? allocateArray<float>(vertices * 2, "heightmap texcoords") : nullptr;
    mesh.normals = mesh.texcoords != nullptr ? allocateArray<float>(vertices * 3, "heightmap normals") : nullptr;
    // Each allocation runs only if the one before it succeeded, so a null here stands for a
    // failure at whichever step. UnloadMesh then frees the arrays that were obtained, since free
    // ignores null pointers.
    if (mesh.normals == nullptr) {
        free(pixels);
        UnloadMesh(mesh);
        return emptyMesh();
    }
    mesh.vertexCount = (int)vertices;
    mesh.triangleCount = (int)(cells * 2);

    // With 4 pixels across and size.x 8 the spacing is 2, so the last vertex lies at x = 6, short
    // of 8. A full white pixel reaches size.y.
    const Vector3 scale = { size.x / mapX, size.y / 255.0f, size.z / mapZ };
    auto heightAt = [&](int x, int z) {
        // Pixels are stored row by row. The channel average is an integer division, so (100, 101,
        // 101) sums to 302 and counts as 100.
        const Color c = pixels[x + z * mapX];
        return (float)((c.r + c.g + c.b) / 3) * scale.y;
    };
    // These cursors advance in step through the arrays sized above. Each cell must write exactly
    // six vertices, that is 18 position, 12 texcoord and 18 normal floats, or later cells shift
    // and the writes no longer match the allocation.
    float *v = mesh.vertices;
    float *t = mesh.texcoords;
    float *n = mesh.normals;
    for (int z = 0; z < mapZ - 1; z++) {
        for (int x = 0; x < mapX - 1; x++) {
            // Corners A(x,z), B(x,z+1), C(x+1,z), D(x+1,z+1); triangles ABC and CBD.
            const int cx[6] = { x, x, x + 1, x + 1, x, x + 1 };
            const int cz[6] = { z, z + 1, z, z, z + 1, z + 1 };
            Vector3 p[6];
            for (int k = 0; k < 6; k++) {
                p[k] = Vector3{ cx[k] * scale.x, heightAt(cx[k], cz[k]), cz[k] * scale.z };
                *v++ = p[k].x;
                *v++ = p[k].y;
                *v++ = p[k].z;
                *t++ = (float)cx[k] / (mapX - 1);
                *t++ = (float)cz[k] / (mapZ - 1);
            }
            for (int tri = 0; tri < 2; tri++) {
                const Vector3 *q = p + tri * 3;
                // The corner order decides the sign: on flat ground with positive x and z sizes, A
                // to B runs along +z and A to C along +x, and their cross product points up (+y).
                // All three vertices share the result, which gives flat facets.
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
    // heightAt reads pixels by reference, so they can go only after the last cell is built.
    free(pixels);
    uploadMesh(&mesh);
    return mesh;
}

// The mesh comes by value, so the caller's copy keeps its now dangling pointers and must not be
// used or unloaded again. The CPU arrays are freed with or without a renderer, and must come from
// malloc or a compatible allocator.
void UnloadMesh(Mesh mesh)
{
    if (rendererReady()) {
        if (mesh.vboId != nullptr) {
            for (int i = 0; i < VboCount; i++) {
                if (mesh.vboId[i] != 0) glDeleteBuffers(1, &mesh.vboId[i]);
            }
        }
        if (mesh.vaoId != 0) {
            // A deleted name may come back from glGenVertexArrays: drop the cached binding.
            bindVertexArray(0);
            glDeleteVertexArrays(1, &mesh.vaoId);
        }
    }
    free(mesh.vboId);
    free(mesh.vertices);
    free(mesh.texcoords);
    free(mesh.texcoords2);
    free(mesh.normals);
    free(mesh.tangents);
    free(mesh.colors);
    free(mesh.indices);
    free(mesh.animVertices);
    free(mesh.animNormals);
    free(mesh.boneIds);
    free(mesh.boneWeights);
}

Material LoadMaterialDefault(void)
{
    Material material = {};
    material.shader = Shader{ meshShaderProgram(), defaultShaderLocations };
    // Zeroed, so maps not set below have texture id 0 and a transparent black colour. The array
    // belongs to the material, and UnloadModel frees it.
    material.maps = static_cast<MaterialMap *>(calloc(MAX_MATERIAL_MAPS, sizeof(MaterialMap)));
    material.maps[MAP_DIFFUSE].texture = Texture2D{ defaultTextureId(), 1, 1, 1, UNCOMPRESSED_R8G8B8A8 };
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
    // Even a single mesh or material gets its own heap array, because UnloadModel passes these
    // pointers to free.
    model.meshes = static_cast<Mesh *>(malloc(sizeof(Mesh)));
    model.meshes[0] = mesh;
    model.materialCount = 1;
    model.materials = static_cast<Material *>(malloc(sizeof(Material)));
    model.materials[0] = LoadMaterialDefault();
    // The zeroed entry assigns mesh 0 to material 0.
    model.meshMaterial = static_cast<int *>(calloc(1, sizeof(int)));
    return model;
}

// Anything that yields no mesh becomes a 1x1x1 white cube, as in raylib.
Model LoadModel(const char *fileName)
{
    // An empty name has no dot, so a null pointer ends up on the cube path, and the warning still
    // has a string to print.
    if (fileName == nullptr) fileName = "";
    const char *dot = strrchr(fileName, '.');
    // Only the text from the last dot counts, in either case: "tree.v2.GLB" is accepted.
    const bool gltf = dot != nullptr && (strcasecmp(dot, ".gltf") == 0 || strcasecmp(dot, ".glb") == 0);
    std::string error = "unsupported file format";
    Model model = {};
    if (gltf) model = loadGltf(fileName, &error);
    // loadGltf returns a zeroed model when it fails, so a mesh count of 0 is the failure signal,
    // and the reason is in error.
    if (model.meshCount == 0) {
        UnloadModel(model);
        TraceLog(LOG_WARNING, "MODEL: [%s] Failed to load model (%s), using a default cube", fileName, error.c_str());
        return cubeModel();
    }
    // loadGltf leaves the transform all zeros, which would collapse each vertex onto one point in
    // DrawModelEx.
    model.transform = MatrixIdentity();
    return model;
}

// Frees meshes and material map arrays; material textures stay with whoever
// loaded them, as in raylib 3.0.
void UnloadModel(Model model)
{
    // The meshes' own buffers must go before the array that holds them is freed below.
    for (int i = 0; i < model.meshCount; i++) UnloadMesh(model.meshes[i]);
    for (int i = 0; i < model.materialCount; i++) {
        free(model.materials[i].maps);
        free(model.materials[i].params);
    }
    free(model.meshes);
    free(model.materials);
    free(model.meshMaterial);
    free(model.bones);
    free(model.bindPose);
}

void DrawModel(Model model, Vector3 position, float scale, Color tint)
{
    // At angle 0 the axis has no influence; it only has to be a valid direction.
    DrawModelEx(model, position, Vector3{ 0.0f, 1.0f, 0.0f }, 0.0f, Vector3{ scale, scale, scale }, tint);
}

// world = T(position) * R(axis, angle) * S(scale) * model.transform, drawn now
// (not batched). The diffuse colour times the tint is truncated per channel.
void DrawModelEx(Model model, Vector3 position, Vector3 rotationAxis, float rotationAngle, Vector3 scale,
                 Color tint)
{
    const Matrix s = MatrixScale(scale.x, scale.y, scale.z);
    const Matrix r = MatrixRotate(rotationAxis, rotationAngle * DEG2RAD);
    const Matrix t = MatrixTranslate(position.x, position.y, position.z);
    // raymath's MatrixMultiply applies its left operand first, so the model's own transform comes
    // before scale, rotation and translation. With scale 2 and position x 10, a vertex at x = 1
    // lands at 12, not 22.
    const Matrix world = MatrixMultiply(model.transform, MatrixMultiply(MatrixMultiply(s, r), t));
    for (int i = 0; i < model.meshCount; i++) {
        const int m = model.meshMaterial != nullptr ? model.meshMaterial[i] : 0;
        // A mesh whose material is missing is left out, while the remaining meshes are still
        // drawn. Without a meshMaterial array, each mesh uses material 0.
        if (m < 0 || m >= model.materialCount || model.materials[m].maps == nullptr) continue;
        const MaterialMap &map = model.materials[m].maps[MAP_DIFFUSE];
        const Color c = map.color;
        // A channel of 200 under a tint of 128 gives about 100.39, stored as 100. Alpha is
        // multiplied the same way, so a half-transparent tint fades the whole model.
        const Color tinted = {
            (unsigned char)(((double)c.r / 255.0) * ((double)tint.r / 255.0) * 255.0),
            (unsigned char)(((double)c.g / 255.0) * ((double)tint.g / 255.0) * 255.0),
            (unsigned char)(((double)c.b / 255.0) * ((double)tint.b / 255.0) * 255.0),
            (unsigned char)(((double)c.a / 255.0) * ((double)tint.a / 255.0) * 255.0),
        };
        drawMeshNow(model.meshes[i], world, tinted, map.texture.id);
    }
}
