// 2D shapes, collision tests and the immediate-mode 3D primitives, all
// queued into the batch. 2D quads are wound counter-clockwise on screen, so
// one negative size turns them into back faces that culling drops.
#include "PlatformInternal.h"

#include <cmath>

using namespace orvane_platform;

namespace {

void emitLine(float x0, float y0, float x1, float y1, Color color)
{
    BatchVertex *v = batchReserve(GL_LINES, defaultTextureId(), 2);
    const float z = depth2D();
    putVertex(v, x0, y0, z, 0.0f, 0.0f, color);
    putVertex(v, x1, y1, z, 0.0f, 0.0f, color);
}

// Quad as two triangles (0,1,2), (0,2,3).
void emitQuad(const Vector2 p[4], Color color)
{
    BatchVertex *v = batchReserve(GL_TRIANGLES, defaultTextureId(), 6);
    const float z = depth2D();
    const int order[6] = { 0, 1, 2, 0, 2, 3 };
    for (int i : order) putVertex(v, p[i].x, p[i].y, z, 0.0f, 0.0f, color);
}

void emit3D(unsigned int mode, const Vector3 *points, int count, Color color)
{
    BatchVertex *v = batchReserve(mode, defaultTextureId(), count);
    for (int i = 0; i < count; i++) putVertex(v, points[i].x, points[i].y, points[i].z, 0.0f, 0.0f, color);
}

} // namespace

// A diagonal through the pixel centre: the diamond-exit rule lights exactly (x, y).
void DrawPixel(int posX, int posY, Color color)
{
    emitLine((float)posX, (float)posY, (float)posX + 1, (float)posY + 1, color);
}

void DrawPixelV(Vector2 position, Color color)
{
    emitLine(position.x, position.y, position.x + 1, position.y + 1, color);
}

// Endpoints are pixel corners, unshifted; the rasteriser decides the pixels.
void DrawLine(int startPosX, int startPosY, int endPosX, int endPosY, Color color)
{
    emitLine((float)startPosX, (float)startPosY, (float)endPosX, (float)endPosY, color);
}

void DrawLineV(Vector2 startPos, Vector2 endPos, Color color)
{
    emitLine(startPos.x, startPos.y, endPos.x, endPos.y, color);
}

void DrawCircle(int centerX, int centerY, float radius, Color color)
{
    DrawCircleV(Vector2{ (float)centerX, (float)centerY }, radius, color);
}

// A 36-gon from straight down, counter-clockwise on screen, as 18 fans of
// (centre, p(a), p(a + 10), p(a + 20)).
void DrawCircleV(Vector2 center, float radius, Color color)
{
    if (radius <= 0.0f) radius = 0.1f;
    const float step = 10.0f * DEG2RAD;
    for (int i = 0; i < 36; i += 2) {
        const float a = i * step;
        Vector2 p[4] = {
            center,
            { center.x + sinf(a) * radius, center.y + cosf(a) * radius },
            { center.x + sinf(a + step) * radius, center.y + cosf(a + step) * radius },
            { center.x + sinf(a + 2 * step) * radius, center.y + cosf(a + 2 * step) * radius },
        };
        emitQuad(p, color);
    }
}

void DrawRectangle(int posX, int posY, int width, int height, Color color)
{
    DrawRectangleRec(Rectangle{ (float)posX, (float)posY, (float)width, (float)height }, color);
}

void DrawRectangleV(Vector2 position, Vector2 size, Color color)
{
    DrawRectangleRec(Rectangle{ position.x, position.y, size.x, size.y }, color);
}

void DrawRectangleRec(Rectangle rec, Color color)
{
    const Vector2 p[4] = {
        { rec.x, rec.y },
        { rec.x, rec.y + rec.height },
        { rec.x + rec.width, rec.y + rec.height },
        { rec.x + rec.width, rec.y },
    };
    emitQuad(p, color);
}

// Four one-pixel bands on the rectangle's inner edge.
void DrawRectangleLines(int posX, int posY, int width, int height, Color color)
{
    if (width <= 0 || height <= 0) return;
    DrawRectangle(posX, posY, width, 1, color);
    if (height > 1) DrawRectangle(posX, posY + height - 1, width, 1, color);
    if (height > 2) {
        DrawRectangle(posX, posY + 1, 1, height - 2, color);
        if (width > 1) DrawRectangle(posX + width - 1, posY + 1, 1, height - 2, color);
    }
}

bool CheckCollisionRecs(Rectangle rec1, Rectangle rec2)
{
    return rec1.x < rec2.x + rec2.width && rec1.x + rec1.width > rec2.x && rec1.y < rec2.y + rec2.height &&
           rec1.y + rec1.height > rec2.y;
}

// Inclusive on all four edges.
bool CheckCollisionPointRec(Vector2 point, Rectangle rec)
{
    return point.x >= rec.x && point.x <= rec.x + rec.width && point.y >= rec.y && point.y <= rec.y + rec.height;
}

// ---------------------------------------------------------------------------
// Immediate-mode 3D (batched; drawn at the next flush with its matrices)
// ---------------------------------------------------------------------------
void DrawLine3D(Vector3 startPos, Vector3 endPos, Color color)
{
    const Vector3 p[2] = { startPos, endPos };
    emit3D(GL_LINES, p, 2, color);
}

void DrawCube(Vector3 position, float width, float height, float length, Color color)
{
    const float x0 = position.x - width / 2, x1 = position.x + width / 2;
    const float y0 = position.y - height / 2, y1 = position.y + height / 2;
    const float z0 = position.z - length / 2, z1 = position.z + length / 2;
    // Each face's corners counter-clockwise seen from outside.
    const Vector3 faces[6][4] = {
        { { x0, y0, z1 }, { x1, y0, z1 }, { x1, y1, z1 }, { x0, y1, z1 } },
        { { x0, y0, z0 }, { x0, y1, z0 }, { x1, y1, z0 }, { x1, y0, z0 } },
        { { x0, y1, z0 }, { x0, y1, z1 }, { x1, y1, z1 }, { x1, y1, z0 } },
        { { x0, y0, z0 }, { x1, y0, z0 }, { x1, y0, z1 }, { x0, y0, z1 } },
        { { x1, y0, z0 }, { x1, y1, z0 }, { x1, y1, z1 }, { x1, y0, z1 } },
        { { x0, y0, z0 }, { x0, y0, z1 }, { x0, y1, z1 }, { x0, y1, z0 } },
    };
    for (const auto &f : faces) {
        const Vector3 tri[6] = { f[0], f[1], f[2], f[0], f[2], f[3] };
        emit3D(GL_TRIANGLES, tri, 6, color);
    }
}

void DrawCubeV(Vector3 position, Vector3 size, Color color)
{
    DrawCube(position, size.x, size.y, size.z, color);
}

void DrawCubeWires(Vector3 position, float width, float height, float length, Color color)
{
    const float x0 = position.x - width / 2, x1 = position.x + width / 2;
    const float y0 = position.y - height / 2, y1 = position.y + height / 2;
    const float z0 = position.z - length / 2, z1 = position.z + length / 2;
    const Vector3 edges[24] = {
        { x0, y0, z0 }, { x1, y0, z0 }, { x1, y0, z0 }, { x1, y0, z1 },
        { x1, y0, z1 }, { x0, y0, z1 }, { x0, y0, z1 }, { x0, y0, z0 },
        { x0, y1, z0 }, { x1, y1, z0 }, { x1, y1, z0 }, { x1, y1, z1 },
        { x1, y1, z1 }, { x0, y1, z1 }, { x0, y1, z1 }, { x0, y1, z0 },
        { x0, y0, z0 }, { x0, y1, z0 }, { x1, y0, z0 }, { x1, y1, z0 },
        { x1, y0, z1 }, { x1, y1, z1 }, { x0, y0, z1 }, { x0, y1, z1 },
    };
    emit3D(GL_LINES, edges, 24, color);
}

// Grid on the XZ plane around the origin; the two centre lines darker.
void DrawGrid(int slices, float spacing)
{
    const int half = slices / 2;
    for (int i = -half; i <= half; i++) {
        const Color c = i == 0 ? Color{ 128, 128, 128, 255 } : Color{ 191, 191, 191, 255 };
        const float d = i * spacing;
        const float e = half * spacing;
        const Vector3 lines[4] = { { d, 0.0f, -e }, { d, 0.0f, e }, { -e, 0.0f, d }, { e, 0.0f, d } };
        emit3D(GL_LINES, lines, 4, c);
    }
}
