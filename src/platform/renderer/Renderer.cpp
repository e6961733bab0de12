// The GL 3.3 core renderer: one shader for batched primitives and meshes, a
// CPU vertex batch flushed at raylib's points, projection/modelview state,
// render-texture and 3D modes and blending.
#include "backend/GLResources.h"
#include "modules/Models.h"
#include "modules/Textures.h"
#include "modules/WindowState.h"
#include "renderer/Renderer.h"
#include "formats/Allocation.h"
#include "raymath.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

namespace orvane_platform {
namespace {

// Batched vertices are flushed when this many are pending (8192 quads).
const int maxBatchVertices = 8192 * 6;
// ...or when this many separate draw calls (texture/mode changes) are pending.
const size_t maxDrawCalls = 256;

struct DrawCall {
    unsigned int mode;
    unsigned int texture;
    int first;
    int count;
};

struct RendererState {
    bool ready;
    GLuint program;
    GLuint vertexShader;
    GLuint fragmentShader;
    bool programPending; // linked, but not yet asked how that went
    GLint mvpLocation;
    GLint colorLocation;
    GLuint batchVao;
    GLuint batchVbo;
    GLuint whiteTexture;

    std::vector<BatchVertex> vertices;
    std::vector<DrawCall> calls;

    Matrix projection;
    Matrix modelview;
    Matrix savedProjection; // 2D projection kept across a 3D section
    int renderWidth;
    int renderHeight;
    GLuint target; // framebuffer drawn into: 0 for the window
    GLuint targetTexture; // its colour texture: 0 for the window
    bool blending;
    // By texture id; ids beyond it are mixed.
    std::vector<TextureAlpha> textureAlphas;
    bool in3D;
    // Framebuffers cleared since their depth buffer last was: it is cleared when a 3D mode first
    // draws into them, since nothing else reads or writes depth.
    std::vector<GLuint> depthStale;

    // Mesh-draw state cache, so thousands of models per frame stay cheap.
    GLuint boundTexture;
    GLuint boundVertexArray;
};

RendererState r = {};
// Every glBufferData the platform has made, for the test hook.
long bufferAllocationCount = 0;
long unblendedDraws = 0;
bool windowPassShown = true;

// The bodies follow the back end's shaderHeader().
const char *vertexSource = R"(
layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec2 vertexTexCoord;
layout(location = 3) in vec4 vertexColor;
uniform mat4 mvp;
out vec2 fragTexCoord;
out vec4 fragColor;
void main()
{
    fragTexCoord = vertexTexCoord;
    fragColor = vertexColor;
    gl_Position = mvp * vec4(vertexPosition, 1.0);
}
)";

const char *fragmentSource = R"(
in vec2 fragTexCoord;
in vec4 fragColor;
uniform sampler2D texture0;
uniform vec4 colDiffuse;
out vec4 finalColor;
void main()
{
    finalColor = texture(texture0, fragTexCoord) * colDiffuse * fragColor;
}
)";

GLuint compileShader(GLenum type, const char *body)
{
    GLuint shader = glCreateShader(type);
    const char *const sources[2] = { shaderHeader(), body };
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    return shader;
}

// Hands the one program to the GL, which compiles and links it while the caller goes on: asking
// how that went waits for it (finishProgram).
void startProgram()
{
    r.vertexShader = compileShader(GL_VERTEX_SHADER, vertexSource);
    r.fragmentShader = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    r.program = glCreateProgram();
    glAttachShader(r.program, r.vertexShader);
    glAttachShader(r.program, r.fragmentShader);
    glLinkProgram(r.program);
    r.programPending = true;
}

void logCompileFailure(GLuint shader)
{
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return;
    char log[1024];
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    TraceLog(LOG_WARNING, "SHADER: Failed to compile shader: %s", log);
}

// Waits for the link, then binds the program: false (and why, in the log) when it failed.
bool finishProgram()
{
    r.programPending = false;
    GLint ok = 0;
    glGetProgramiv(r.program, GL_LINK_STATUS, &ok);
    if (!ok) {
        logCompileFailure(r.vertexShader);
        logCompileFailure(r.fragmentShader);
        TraceLog(LOG_WARNING, "SHADER: Failed to link the default shader");
    }
    glDeleteShader(r.vertexShader);
    glDeleteShader(r.fragmentShader);
    if (!ok) return false;
    r.mvpLocation = glGetUniformLocation(r.program, "mvp");
    r.colorLocation = glGetUniformLocation(r.program, "colDiffuse");
    // The only program: bound once for the life of the context.
    glUseProgram(r.program);
    glUniform1i(glGetUniformLocation(r.program, "texture0"), 0);
    return true;
}

// Before the first draw of a back end that opens its window without waiting for the link.
bool programReady()
{
    if (!r.programPending) return true;
    if (finishProgram()) return true;
    const char *version = reinterpret_cast<const char *>(glGetString(GL_VERSION));
    onRendererFailed(version != nullptr ? version : "none");
    return false;
}

void buildBatch()
{
    glGenVertexArrays(1, &r.batchVao);
    bindVertexArray(r.batchVao);
    glGenBuffers(1, &r.batchVbo);
    glBindBuffer(GL_ARRAY_BUFFER, r.batchVbo);
    // Sized once for the largest flush and refilled in place: a buffer re-specified per flush
    // costs the driver a fresh allocation, and the process page faults on it, every time.
    allocateBuffer(GL_ARRAY_BUFFER, maxBatchVertices * sizeof(BatchVertex), nullptr, GL_DYNAMIC_DRAW);
    const GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void *)offsetof(BatchVertex, x));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void *)offsetof(BatchVertex, u));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void *)offsetof(BatchVertex, r));
    r.vertices.reserve(maxBatchVertices);
    r.calls.reserve(maxDrawCalls);
}

TextureAlpha alphaOf(GLuint texture)
{
    return texture < r.textureAlphas.size() ? r.textureAlphas[texture] : TextureAlpha::mixed;
}

TextureAlpha alphaOf(Color color)
{
    return color.a == 255 ? TextureAlpha::opaque : color.a == 0 ? TextureAlpha::binary : TextureAlpha::mixed;
}

TextureAlpha alphaOfVertices(const BatchVertex *vertices, int count)
{
    TextureAlpha alpha = TextureAlpha::opaque;
    for (int i = 0; i < count; i++) {
        alpha = std::min(alpha, alphaOf(Color{ 0, 0, 0, vertices[i].a }));
    }
    return alpha;
}

void setBlending(bool on)
{
    if (r.blending == on) return;
    if (on) {
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
    r.blending = on;
}

// Before a draw whose source (texture times colour) has this alpha: blending only where it can
// change the result, and what the target's alpha holds afterwards.
void prepareDraw(TextureAlpha source)
{
    setBlending(source != TextureAlpha::opaque);
    if (source == TextureAlpha::opaque) unblendedDraws++;
    if (r.targetTexture != 0 && source == TextureAlpha::mixed) setTextureAlpha(r.targetTexture, source);
}

void bindTexture(GLuint id)
{
    if (r.boundTexture == id) return;
    glBindTexture(GL_TEXTURE_2D, id);
    r.boundTexture = id;
}

// A made-up frame draws nothing into the window.
bool drawsReachTarget() { return r.target != 0 || windowPassShown; }

// An empty target (a minimised window) still gets a valid projection.
Matrix ortho2D(int width, int height)
{
    return MatrixOrtho(0.0, width > 0 ? width : 1, height > 0 ? height : 1, 0.0, 0.0, 1.0);
}

} // namespace

bool initRenderer(int width, int height)
{
    // "4.5 (Core Profile) Mesa ..." on the desktop, "OpenGL ES 3.0 (WebGL 2.0)" in the browser.
    const char *version = reinterpret_cast<const char *>(glGetString(GL_VERSION));
    int major = 0;
    if (version != nullptr) sscanf(version + strcspn(version, "0123456789"), "%d", &major);
    if (major < 3) return false;

    startProgram();
    if (!linkCheckedAtFirstDraw && !finishProgram()) return false;
    buildBatch();
    r.ready = true;

    // 1x1 white texel that shapes sample, so one shader serves everything.
    const unsigned char white[4] = { 255, 255, 255, 255 };
    r.whiteTexture = uploadTexture(white, 1, 1, UNCOMPRESSED_R8G8B8A8);
    r.boundTexture = 0;

    glEnable(GL_BLEND);
    r.blending = true;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Meshes without colours read this constant: white.
    glVertexAttrib4f(3, 1.0f, 1.0f, 1.0f, 1.0f);

    setupScreenViewport(width, height);
    return true;
}

void shutdownRenderer()
{
    if (!r.ready) return;
    glDeleteTextures(1, &r.whiteTexture);
    glDeleteBuffers(1, &r.batchVbo);
    glDeleteVertexArrays(1, &r.batchVao);
    glDeleteProgram(r.program);
    r = RendererState{};
}

bool rendererReady() { return r.ready; }

void resetRenderState()
{
    if (!r.ready) return;
    r.vertices.clear();
    r.calls.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    r.target = 0;
    r.targetTexture = 0;
    r.in3D = false;
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    r.blending = true;
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void setupScreenViewport(int width, int height)
{
    if (!r.ready) return;
    glViewport(0, 0, width, height);
    r.projection = ortho2D(width, height);
    r.modelview = MatrixIdentity();
    r.renderWidth = width;
    r.renderHeight = height;
}

void loadIdentityModelview() { r.modelview = MatrixIdentity(); }

float depth2D()
{
    // Halfway between the 2D ortho's near (0) and far (1) planes.
    return -0.5f;
}

BatchVertex *batchReserve(unsigned int glMode, unsigned int textureId, int count)
{
    if ((int)r.vertices.size() + count > maxBatchVertices) flushBatch();
    DrawCall *last = r.calls.empty() ? nullptr : &r.calls.back();
    if (last == nullptr || last->mode != glMode || last->texture != textureId) {
        if (r.calls.size() >= maxDrawCalls) flushBatch();
        r.calls.push_back(DrawCall{ glMode, textureId, (int)r.vertices.size(), 0 });
        last = &r.calls.back();
    }
    last->count += count;
    const size_t start = r.vertices.size();
    r.vertices.resize(start + count);
    return &r.vertices[start];
}

void flushBatch()
{
    if (r.vertices.empty()) {
        r.calls.clear();
        return;
    }
    if (!r.ready || !drawsReachTarget() || !programReady()) {
        r.vertices.clear();
        r.calls.clear();
        return;
    }
    bindVertexArray(r.batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.batchVbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, r.vertices.size() * sizeof(BatchVertex), r.vertices.data());

    const Matrix mvp = MatrixMultiply(r.modelview, r.projection);
    glUniformMatrix4fv(r.mvpLocation, 1, GL_FALSE, MatrixToFloat(mvp));
    glUniform4f(r.colorLocation, 1.0f, 1.0f, 1.0f, 1.0f);
    for (const DrawCall &call : r.calls) {
        prepareDraw(std::min(alphaOf(call.texture), alphaOfVertices(&r.vertices[call.first], call.count)));
        bindTexture(call.texture);
        glDrawArrays(call.mode, call.first, call.count);
    }
    r.vertices.clear();
    r.calls.clear();
}

void allocateBuffer(GLenum target, GLsizeiptr bytes, const void *data, GLenum usage)
{
    bufferAllocationCount++;
    glBufferData(target, bytes, data, usage);
}

long bufferAllocations() { return bufferAllocationCount; }

long unblendedDrawCount() { return unblendedDraws; }

void setTextureAlpha(unsigned int textureId, TextureAlpha alpha)
{
    if (textureId >= r.textureAlphas.size()) r.textureAlphas.resize(textureId + 1, TextureAlpha::mixed);
    r.textureAlphas[textureId] = alpha;
}

void setWindowShown(bool shown) { windowPassShown = shown; }

bool windowShown() { return windowPassShown; }

unsigned int defaultTextureId() { return r.whiteTexture; }

unsigned int meshShaderProgram() { return r.program; }

Matrix currentProjection() { return r.projection; }

Matrix currentModelview() { return r.modelview; }

void drawMeshNow(const Mesh &mesh, const Matrix &model, Color color, unsigned int textureId)
{
    if (!r.ready || mesh.vaoId == 0 || mesh.vertexCount <= 0 || !drawsReachTarget() || !programReady()) return;
    const Matrix mvp = MatrixMultiply(MatrixMultiply(model, r.modelview), r.projection);
    glUniformMatrix4fv(r.mvpLocation, 1, GL_FALSE, MatrixToFloat(mvp));
    glUniform4f(r.colorLocation, color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    prepareDraw(hasVertexColours(mesh) ? TextureAlpha::mixed : std::min(alphaOf(textureId), alphaOf(color)));
    bindTexture(textureId);
    bindVertexArray(mesh.vaoId);
    drawUploadedMesh(mesh);
}

void bindVertexArray(unsigned int id)
{
    if (r.boundVertexArray == id) return;
    glBindVertexArray(id);
    r.boundVertexArray = id;
}

void forgetBoundTexture() { r.boundTexture = (GLuint)-1; }

} // namespace orvane_platform

using namespace orvane_platform;

// Clears the whole bound target; deliberately no flush (queued draws survive). Outside a 3D mode
// the depth buffer's clear waits for the next 3D mode on this target: most targets never get one.
void ClearBackground(Color color)
{
    if (!r.ready || !drawsReachTarget()) return;
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    if (r.targetTexture != 0) setTextureAlpha(r.targetTexture, alphaOf(color));
    if (r.in3D) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    if (std::find(r.depthStale.begin(), r.depthStale.end(), r.target) == r.depthStale.end()) {
        r.depthStale.push_back(r.target);
    }
}

void BeginTextureMode(RenderTexture2D target)
{
    flushBatch();
    if (!r.ready) return;
    glBindFramebuffer(GL_FRAMEBUFFER, target.id);
    r.target = target.id;
    r.targetTexture = target.texture.id;
    glViewport(0, 0, target.texture.width, target.texture.height);
    r.projection = ortho2D(target.texture.width, target.texture.height);
    r.modelview = MatrixIdentity();
    r.renderWidth = target.texture.width;
    r.renderHeight = target.texture.height;
}

void EndTextureMode(void)
{
    flushBatch();
    if (!r.ready) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    r.target = 0;
    r.targetTexture = 0;
    setupScreenViewport(window().screenWidth, window().screenHeight);
}

void BeginMode3D(Camera3D camera)
{
    flushBatch();
    r.savedProjection = r.projection;
    const double aspect = r.renderHeight > 0 ? (double)r.renderWidth / (double)r.renderHeight : 1.0;
    const double nearPlane = 0.01;
    const double farPlane = 1000.0;
    if (camera.type == CAMERA_PERSPECTIVE) {
        const double top = nearPlane * tan(camera.fovy * 0.5 * DEG2RAD);
        const double right = top * aspect;
        r.projection = MatrixFrustum(-right, right, -top, top, nearPlane, farPlane);
    } else if (camera.type == CAMERA_ORTHOGRAPHIC) {
        const double top = camera.fovy / 2.0;
        const double right = top * aspect;
        r.projection = MatrixOrtho(-right, right, -top, top, nearPlane, farPlane);
    } else {
        r.projection = MatrixIdentity();
    }
    r.modelview = MatrixLookAt(camera.position, camera.target, camera.up);
    r.in3D = true;
    if (!r.ready) return;
    const auto stale = std::find(r.depthStale.begin(), r.depthStale.end(), r.target);
    if (stale != r.depthStale.end()) {
        r.depthStale.erase(stale);
        if (drawsReachTarget()) glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
}

void EndMode3D(void)
{
    flushBatch();
    r.projection = r.savedProjection;
    r.modelview = MatrixIdentity();
    r.in3D = false;
    if (r.ready) glDisable(GL_DEPTH_TEST);
}

