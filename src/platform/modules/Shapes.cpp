// 2D shapes, collision tests and the immediate-mode 3D primitives, all
// queued into the batch. 2D quads are wound counter-clockwise on screen, so
// one negative size turns them into back faces that culling drops.
#include "backend/GLResources.h"
#include "renderer/Renderer.h"

#include <cmath>

using namespace orvane_platform;

namespace {

void emitLine(float x0, float y0, float x1, float y1, Color color)
{
    BatchVertex* v = batchReserve(GL_LINES, defaultTextureId(), 2);
    const float z = depth2D();
    putVertex(v, x0, y0, z, 0.0f, 0.0f, color);
    putVertex(v, x1, y1, z, 0.0f, 0.0f, color);
}

// Quad as two triangles (0,1,2), (0,2,3).
void emitQuad(const Vector2 p[4], Color color)
{
    BatchVertex* v = batchReserve(GL_TRIANGLES, defaultTextureId(), 6);
    const float z = depth2D();
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i : order)
        putVertex(v, p[i].x, p[i].y, z, 0.0f, 0.0f, color);
}

} // namespace

// A diagonal through the pixel centre: the diamond-exit rule lights exactly (x, y).
void DrawPixel(int posX, int posY, Color color)
{
    emitLine((float)posX, (float)posY, (float)posX + 1, (float)posY + 1, color);
}

// Endpoints are pixel corners, unshifted; the rasteriser decides the pixels.
void DrawLine(int startPosX, int startPosY, int endPosX, int endPosY, Color color)
{
    emitLine((float)startPosX, (float)startPosY, (float)endPosX, (float)endPosY, color);
}

void DrawCircle(int centerX, int centerY, float radius, Color color)
{
    DrawCircleV(Vector2{(float)centerX, (float)centerY}, radius, color);
}

// A 36-gon from straight down, counter-clockwise on screen, as 18 fans of
// (centre, p(a), p(a + 10), p(a + 20)).
void DrawCircleV(Vector2 center, float radius, Color color)
{
    if (radius <= 0.0f)
        radius = 0.1f;
    const float step = 10.0f * DEG2RAD;
    for (int i = 0; i < 36; i += 2) {
        const float a = i * step;
        Vector2 p[4] = {
            center,
            {center.x + sinf(a) * radius, center.y + cosf(a) * radius},
            {center.x + sinf(a + step) * radius, center.y + cosf(a + step) * radius},
            {center.x + sinf(a + 2 * step) * radius, center.y + cosf(a + 2 * step) * radius},
        };
        emitQuad(p, color);
    }
}

void DrawRectangle(int posX, int posY, int width, int height, Color color)
{
    DrawRectangleRec(Rectangle{(float)posX, (float)posY, (float)width, (float)height}, color);
}

void DrawRectangleRec(Rectangle rec, Color color)
{
    const Vector2 p[4] = {
        {rec.x, rec.y},
        {rec.x, rec.y + rec.height},
        {rec.x + rec.width, rec.y + rec.height},
        {rec.x + rec.width, rec.y},
    };
    emitQuad(p, color);
}

// Inclusive on all four edges.
bool CheckCollisionPointRec(Vector2 point, Rectangle rec)
{
    return point.x >= rec.x && point.x <= rec.x + rec.width && point.y >= rec.y && point.y <= rec.y + rec.height;
}
