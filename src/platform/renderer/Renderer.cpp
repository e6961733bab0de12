// The GL 3.3 core renderer: one shader for batched primitives and meshes, a
// CPU vertex batch flushed at raylib's points, projection/modelview state,
// render-texture and 3D modes and blending.
#include "renderer/Renderer.h"
#include "backend/GLResources.h"
#include "formats/Allocation.h"
#include "modules/Models.h"
#include "modules/Textures.h"
#include "modules/WindowState.h"
#include "raymath.h"
#include "renderer/DrawnContent.h"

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
    GLuint target;        // framebuffer drawn into: 0 for the window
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

// The window's pass since the last EndDrawing. While it is no more than a clear and batched 2D
// draws, none of it reaches the GL: at EndDrawing its fingerprint decides whether it is drawn
// and presented at all. Anything else drawn into the window, or a read of it, commits the pass:
// what was held is drawn, the rest goes straight to the GL, and the frame is presented.
struct WindowPass {
    bool held = true;
    bool clearHeld = false;
    Color clearColour = {};
    // The window shows the pass whose fingerprint is `presented`.
    bool presentedKnown = false;
    uint64_t presented = 0;
    // Something outside the game changed what the window shows (an expose, a resize, the focus).
    bool mustPresent = false;
};

WindowPass pass;
// Every glBufferData the platform has made, for the test hook.
long bufferAllocationCount = 0;
long unblendedDraws = 0;
bool windowPassShown = true;

// The bodies follow the back end's shaderHeader().
const char* vertexSource = R"(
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

const char* fragmentSource = R"(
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

GLuint compileShader(GLenum type, const char* body)
{
    GLuint shader = glCreateShader(type);
    const char* const sources[2] = {shaderHeader(), body};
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
    if (ok)
        return;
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
    if (!ok)
        return false;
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
    if (!r.programPending)
        return true;
    if (finishProgram())
        return true;
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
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
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BatchVertex, x));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (void*)offsetof(BatchVertex, u));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, (void*)offsetof(BatchVertex, r));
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

TextureAlpha alphaOfVertices(const BatchVertex* vertices, int count)
{
    TextureAlpha alpha = TextureAlpha::opaque;
    for (int i = 0; i < count; i++) {
        alpha = std::min(alpha, alphaOf(Color{0, 0, 0, vertices[i].a}));
    }
    return alpha;
}

void setBlending(bool on)
{
    if (r.blending == on)
        return;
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
    if (source == TextureAlpha::opaque)
        unblendedDraws++;
    if (r.targetTexture != 0 && source == TextureAlpha::mixed)
        setTextureAlpha(r.targetTexture, source);
}

void bindTexture(GLuint id)
{
    if (r.boundTexture == id)
        return;
    glBindTexture(GL_TEXTURE_2D, id);
    r.boundTexture = id;
}

// A made-up frame draws nothing into the window.
bool drawsReachTarget()
{
    return r.target != 0 || windowPassShown;
}

uint64_t colourWord(Color c)
{
    return (uint64_t)c.r << 24 | (uint64_t)c.g << 16 | (uint64_t)c.b << 8 | c.a;
}

uint64_t clearFingerprint(Color colour)
{
    return Fingerprint().add(colourWord(colour)).add((uint64_t)r.renderWidth).add((uint64_t)r.renderHeight).value();
}

// Everything the batch's pixels depend on: its vertices, the matrices and what the
// textures it samples hold.
uint64_t batchFingerprint(size_t firstCall = 0)
{
    const Matrix mvp = MatrixMultiply(r.modelview, r.projection);
    Fingerprint f;
    f.addBytes(&mvp, sizeof mvp);
    for (size_t i = firstCall; i < r.calls.size(); i++) {
        const DrawCall& call = r.calls[i];
        f.add(call.mode).add((uint64_t)call.count).add(textureContent(call.texture));
    }
    const size_t first = firstCall < r.calls.size() ? (size_t)r.calls[firstCall].first : r.vertices.size();
    return f.addBytes(r.vertices.data() + first, (r.vertices.size() - first) * sizeof(BatchVertex)).value();
}

// Whether a call begins with an opaque quad over the whole target (a screen's background image):
// what the target held before no longer shows.
bool coversTarget(const DrawCall& call)
{
    if (r.in3D || call.mode != GL_TRIANGLES || call.count < 6 || alphaOf(call.texture) != TextureAlpha::opaque ||
        alphaOfVertices(&r.vertices[call.first], 6) != TextureAlpha::opaque) {
        return false;
    }
    const BatchVertex* v = &r.vertices[call.first];
    float minX = v[0].x, maxX = v[0].x, minY = v[0].y, maxY = v[0].y;
    for (int i = 1; i < 6; i++) {
        minX = std::min(minX, v[i].x);
        maxX = std::max(maxX, v[i].x);
        minY = std::min(minY, v[i].y);
        maxY = std::max(maxY, v[i].y);
    }
    if (minX > 0.0f || minY > 0.0f || maxX < (float)r.renderWidth || maxY < (float)r.renderHeight)
        return false;
    // Two triangles on the rectangle's corners that share one of its diagonals fill it.
    int corner[6];
    for (int i = 0; i < 6; i++) {
        const bool left = v[i].x == minX;
        const bool top = v[i].y == minY;
        if ((!left && v[i].x != maxX) || (!top && v[i].y != maxY))
            return false;
        corner[i] = (left ? 0 : 1) | (top ? 0 : 2);
    }
    int shared = 0;
    int sharedMask = 0;
    for (int i = 0; i < 3; i++) {
        for (int j = 3; j < 6; j++) {
            if (corner[i] == corner[j] && !(sharedMask & (1 << corner[i]))) {
                shared++;
                sharedMask |= 1 << corner[i];
            }
        }
    }
    const bool distinct = corner[0] != corner[1] && corner[1] != corner[2] && corner[0] != corner[2] &&
                          corner[3] != corner[4] && corner[4] != corner[5] && corner[3] != corner[5];
    return distinct && shared == 2 && (sharedMask == 0x9 || sharedMask == 0x6);
}

// A flush into a render texture: its draws since its last clear or full opaque cover.
void hashFlushIntoTarget()
{
    size_t firstCall = 0;
    for (size_t i = r.calls.size(); i-- > 0;) {
        if (coversTarget(r.calls[i])) {
            firstCall = i;
            targetCleared(r.targetTexture, 0, false);
            break;
        }
    }
    targetDrawn(r.targetTexture, batchFingerprint(firstCall), r.in3D);
}

void drawBatch()
{
    bindVertexArray(r.batchVao);
    glBindBuffer(GL_ARRAY_BUFFER, r.batchVbo);
    glBufferSubData(GL_ARRAY_BUFFER, 0, r.vertices.size() * sizeof(BatchVertex), r.vertices.data());

    const Matrix mvp = MatrixMultiply(r.modelview, r.projection);
    glUniformMatrix4fv(r.mvpLocation, 1, GL_FALSE, MatrixToFloat(mvp));
    glUniform4f(r.colorLocation, 1.0f, 1.0f, 1.0f, 1.0f);
    for (const DrawCall& call : r.calls) {
        prepareDraw(std::min(alphaOf(call.texture), alphaOfVertices(&r.vertices[call.first], call.count)));
        bindTexture(call.texture);
        glDrawArrays(call.mode, call.first, call.count);
    }
    r.vertices.clear();
    r.calls.clear();
}

// An empty target (a minimised window) still gets a valid projection.
Matrix ortho2D(int width, int height)
{
    return MatrixOrtho(0.0, width > 0 ? width : 1, height > 0 ? height : 1, 0.0, 0.0, 1.0);
}

} // namespace

bool initRenderer(int width, int height)
{
    // "4.5 (Core Profile) Mesa ..." on the desktop, "OpenGL ES 3.0 (WebGL 2.0)" in the browser.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    if (version != nullptr)
        sscanf(version + strcspn(version, "0123456789"), "%d", &major);
    if (major < 3)
        return false;

    startProgram();
    if (!linkCheckedAtFirstDraw && !finishProgram())
        return false;
    buildBatch();
    r.ready = true;

    // 1x1 white texel that shapes sample, so one shader serves everything.
    const unsigned char white[4] = {255, 255, 255, 255};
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
    if (!r.ready)
        return;
    glDeleteTextures(1, &r.whiteTexture);
    glDeleteBuffers(1, &r.batchVbo);
    glDeleteVertexArrays(1, &r.batchVao);
    glDeleteProgram(r.program);
    r = RendererState{};
}

bool rendererReady()
{
    return r.ready;
}

void resetRenderState()
{
    if (!r.ready)
        return;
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
    if (!r.ready)
        return;
    glViewport(0, 0, width, height);
    r.projection = ortho2D(width, height);
    r.modelview = MatrixIdentity();
    r.renderWidth = width;
    r.renderHeight = height;
}

void loadIdentityModelview()
{
    r.modelview = MatrixIdentity();
}

float depth2D()
{
    // Halfway between the 2D ortho's near (0) and far (1) planes.
    return -0.5f;
}

BatchVertex* batchReserve(unsigned int glMode, unsigned int textureId, int count)
{
    if ((int)r.vertices.size() + count > maxBatchVertices)
        flushBatch();
    DrawCall* last = r.calls.empty() ? nullptr : &r.calls.back();
    if (last == nullptr || last->mode != glMode || last->texture != textureId) {
        if (r.calls.size() >= maxDrawCalls)
            flushBatch();
        r.calls.push_back(DrawCall{glMode, textureId, (int)r.vertices.size(), 0});
        last = &r.calls.back();
    }
    last->count += count;
    const size_t start = r.vertices.size();
    r.vertices.resize(start + count);
    return &r.vertices[start];
}

// From here the pass goes to the GL as it is drawn, beginning with the clear it held.
void commitWindowPass()
{
    if (!pass.held)
        return;
    pass.held = false;
    pass.presentedKnown = false;
    if (!pass.clearHeld || !r.ready)
        return;
    if (r.target != 0)
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const Color c = pass.clearColour;
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (r.target != 0)
        glBindFramebuffer(GL_FRAMEBUFFER, r.target);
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
    if (r.target == 0) {
        commitWindowPass();
    } else {
        hashFlushIntoTarget();
    }
    drawBatch();
}

bool finishWindowPass(bool mustPresent)
{
    if (!r.ready || r.target != 0 || !pass.held || !windowPassShown) {
        // A pass already committed is presented as it is; a made-up frame's is dropped.
        flushBatch();
        if (windowPassShown)
            commitWindowPass();
        return windowPassShown;
    }
    Fingerprint content;
    content.add(textureContent(windowContent));
    if (!r.vertices.empty())
        content.add(batchFingerprint());
    const bool unchanged = pass.presentedKnown && content.value() == pass.presented;
    if (unchanged && !mustPresent && !pass.mustPresent) {
        r.vertices.clear();
        r.calls.clear();
        // The swap would have handed the frame's drawing into targets to the GL; without it the
        // driver would find the batch's buffer still queued next frame and give it new memory.
        glFlush();
        return false;
    }
    flushBatch();
    commitWindowPass();
    pass.presentedKnown = true;
    pass.presented = content.value();
    pass.mustPresent = false;
    return true;
}

void startWindowPass()
{
    pass.held = true;
    pass.clearHeld = false;
    // What the window held before is undefined once presented: a pass that does not clear is
    // known by its draws alone.
    targetCleared(windowContent, 0, false);
}

void requestPresent()
{
    pass.mustPresent = true;
}

void allocateBuffer(GLenum target, GLsizeiptr bytes, const void* data, GLenum usage)
{
    bufferAllocationCount++;
    glBufferData(target, bytes, data, usage);
}

long bufferAllocations()
{
    return bufferAllocationCount;
}

long unblendedDrawCount()
{
    return unblendedDraws;
}

void setTextureAlpha(unsigned int textureId, TextureAlpha alpha)
{
    if (textureId >= r.textureAlphas.size())
        r.textureAlphas.resize(textureId + 1, TextureAlpha::mixed);
    r.textureAlphas[textureId] = alpha;
}

void setWindowShown(bool shown)
{
    windowPassShown = shown;
}

bool windowShown()
{
    return windowPassShown;
}

unsigned int defaultTextureId()
{
    return r.whiteTexture;
}

unsigned int meshShaderProgram()
{
    return r.program;
}

Matrix currentProjection()
{
    return r.projection;
}

Matrix currentModelview()
{
    return r.modelview;
}

void drawMeshNow(const Mesh& mesh, const Matrix& model, Color color, unsigned int textureId)
{
    if (!r.ready || mesh.vaoId == 0 || mesh.vertexCount <= 0 || !drawsReachTarget() || !programReady())
        return;
    const Matrix mvp = MatrixMultiply(MatrixMultiply(model, r.modelview), r.projection);
    if (r.target == 0) {
        commitWindowPass();
    } else {
        Fingerprint draw;
        draw.add(meshContent(mesh.vaoId)).addBytes(&mvp, sizeof mvp).add(colourWord(color));
        draw.add(textureContent(textureId));
        targetDrawn(r.targetTexture, draw.value(), r.in3D);
    }
    glUniformMatrix4fv(r.mvpLocation, 1, GL_FALSE, MatrixToFloat(mvp));
    glUniform4f(r.colorLocation, color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    prepareDraw(hasVertexColours(mesh) ? TextureAlpha::mixed : std::min(alphaOf(textureId), alphaOf(color)));
    bindTexture(textureId);
    bindVertexArray(mesh.vaoId);
    drawUploadedMesh(mesh);
}

void bindVertexArray(unsigned int id)
{
    if (r.boundVertexArray == id)
        return;
    glBindVertexArray(id);
    r.boundVertexArray = id;
}

void forgetBoundTexture()
{
    r.boundTexture = (GLuint)-1;
}

} // namespace orvane_platform

using namespace orvane_platform;

// Clears the whole bound target; deliberately no flush (queued draws survive). Outside a 3D mode
// the depth buffer's clear waits for the next 3D mode on this target: most targets never get one.
void ClearBackground(Color color)
{
    if (!r.ready || !drawsReachTarget())
        return;
    const bool depthStale =
        !r.in3D && std::find(r.depthStale.begin(), r.depthStale.end(), r.target) == r.depthStale.end();
    if (depthStale)
        r.depthStale.push_back(r.target);
    if (r.target == 0 && pass.held && !r.in3D) {
        pass.clearHeld = true;
        pass.clearColour = color;
        targetCleared(windowContent, clearFingerprint(color), false);
        return;
    }
    if (r.target == 0) {
        commitWindowPass();
    } else {
        setTextureAlpha(r.targetTexture, alphaOf(color));
        targetCleared(r.targetTexture, clearFingerprint(color), r.in3D);
    }
    glClearColor(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
    glClear(r.in3D ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
}

void BeginTextureMode(RenderTexture2D target)
{
    flushBatch();
    if (!r.ready)
        return;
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
    if (!r.ready)
        return;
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
    if (!r.ready)
        return;
    const auto stale = std::find(r.depthStale.begin(), r.depthStale.end(), r.target);
    if (stale != r.depthStale.end()) {
        r.depthStale.erase(stale);
        if (drawsReachTarget()) {
            if (r.target == 0) {
                commitWindowPass();
            } else {
                targetDepthCleared(r.targetTexture);
            }
            glClear(GL_DEPTH_BUFFER_BIT);
        }
    }
    glEnable(GL_DEPTH_TEST);
}

void EndMode3D(void)
{
    flushBatch();
    r.projection = r.savedProjection;
    r.modelview = MatrixIdentity();
    r.in3D = false;
    if (r.ready)
        glDisable(GL_DEPTH_TEST);
}
