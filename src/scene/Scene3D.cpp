#include "scene/Scene3D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "raymath.h"

namespace vorel_game {

namespace {

const float nearPlane = 0.01f; // BeginMode3D's clip distances
const float farPlane = 1000.0f;

// raymath's conversion: an all-zero rotation becomes 180 degrees about the zero axis, which the
// rotation matrix turns into a point reflection through the model's origin.
Matrix rotationOf(const ModelTransform& transform, Vector3* axis, float* angle)
{
    QuaternionToAxisAngle(transform.rotation, axis, angle);
    return MatrixRotate(*axis, *angle);
}

// The bounding sphere where DrawModelEx puts the model: the same scale, rotation and translation;
// the rotation (or raymath's zero-axis scale by cos) never enlarges it. A margin against
// rounding: culling must never drop a model that reaches a pixel.
ModelGrid::Entry placedSphere(unsigned int id, const ModelBounds& bounds, const ModelTransform& transform,
                              const Matrix& rotation)
{
    const Vector3 scaled = Vector3Multiply(bounds.centre, transform.scale);
    const float scale =
        std::max({std::fabs(transform.scale.x), std::fabs(transform.scale.y), std::fabs(transform.scale.z)});
    return ModelGrid::Entry{id, Vector3Add(Vector3Transform(scaled, rotation), transform.position),
                            bounds.radius * scale * 1.01f + 0.01f};
}

bool isFinite(const ModelGrid::Entry& sphere)
{
    return std::isfinite(sphere.centre.x) && std::isfinite(sphere.centre.y) && std::isfinite(sphere.centre.z) &&
           std::isfinite(sphere.radius);
}

} // namespace

Scene3D::Scene3D()
    : camera{{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 45.0f, CAMERA_PERSPECTIVE},
      models(),
      followedModel(0),
      culling(true),
      grid(),
      gridStale(true)
{
    // Custom mode: raylib never moves the camera by itself.
    SetCameraMode(camera, CAMERA_CUSTOM);
}

Scene3D::~Scene3D() = default;

Camera3D Scene3D::getCamera() const
{
    return camera;
}

void Scene3D::setCamera(const Camera3D& value)
{
    camera = value;
}

void Scene3D::setCameraPosition(Vector3 position)
{
    camera.position = position;
}

void Scene3D::clearModels()
{
    models.clear();
    gridStale = true;
}

void Scene3D::addModel(unsigned int id, const Scene3DModel& model)
{
    models.emplace(id, model);
    gridStale = true;
}

ModelTransform Scene3D::getModelTransform(unsigned int id) const
{
    const auto found = models.find(id);
    return found == models.end() ? ModelTransform{} : found->second.getTransform();
}

void Scene3D::setModelTransform(unsigned int id, const ModelTransform& transform)
{
    const auto found = models.find(id);
    if (found == models.end()) {
        return;
    }
    found->second.setTransform(transform);
    const ModelBounds bounds = found->second.getBounds();
    if (gridStale || !bounds.known) {
        return;
    }
    Vector3 axis;
    float angle;
    const ModelGrid::Entry sphere = placedSphere(id, bounds, transform, rotationOf(transform, &axis, &angle));
    if (isFinite(sphere)) {
        grid.move(sphere);
    } else {
        gridStale = true;
    }
}

void Scene3D::setFollowedModel(int id)
{
    followedModel = id;
}

void Scene3D::followModel()
{
    if (followedModel == 0) {
        return;
    }
    const auto found = models.find(static_cast<unsigned int>(followedModel));
    if (found != models.end()) {
        camera.target = found->second.getTransform().position;
    }
}

void Scene3D::setCulling(bool enabled)
{
    culling = enabled;
}

void Scene3D::draw() const
{
    BeginMode3D(camera);
    for (const Registered* registered : registeredInView()) {
        const ModelTransform transform = registered->second.getTransform();
        Vector3 axis;
        float angle;
        QuaternionToAxisAngle(transform.rotation, &axis, &angle);
        DrawModelEx(registered->second.getModel(), transform.position, axis, angle * RAD2DEG, transform.scale, WHITE);
    }
    EndMode3D();
}

bool Scene3D::isInView(unsigned int id) const
{
    const auto found = models.find(id);
    return found != models.end() && !culls(found->second, MatrixLookAt(camera.position, camera.target, camera.up));
}

std::vector<unsigned int> Scene3D::modelsInView() const
{
    std::vector<unsigned int> ids;
    for (const Registered* registered : registeredInView()) {
        ids.push_back(registered->first);
    }
    return ids;
}

std::vector<const Scene3D::Registered*> Scene3D::registeredInView() const
{
    const Matrix view = MatrixLookAt(camera.position, camera.target, camera.up);
    std::vector<const Registered*> candidates;
    float minX = 0.0f;
    float minZ = 0.0f;
    float maxX = 0.0f;
    float maxZ = 0.0f;
    if (culling && camera.type == CAMERA_PERSPECTIVE && viewFootprint(view, &minX, &minZ, &maxX, &maxZ)) {
        for (unsigned int id : grid.near(minX, minZ, maxX, maxZ)) {
            candidates.push_back(&*models.find(id));
        }
    } else {
        for (const Registered& registered : models) {
            candidates.push_back(&registered);
        }
    }
    std::vector<const Registered*> drawn;
    for (const Registered* registered : candidates) {
        if (!culls(registered->second, view)) {
            drawn.push_back(registered);
        }
    }
    return drawn;
}

bool Scene3D::culls(const Scene3DModel& model, const Matrix& view) const
{
    const ModelTransform transform = model.getTransform();
    Vector3 axis;
    float angle;
    return culling && isOutsideView(model.getBounds(), transform, rotationOf(transform, &axis, &angle), view);
}

bool Scene3D::viewFootprint(const Matrix& view, float* minX, float* minZ, float* maxX, float* maxZ) const
{
    if (gridStale) {
        buildGrid();
    }
    // The view's axes in world space, as the cull test measures along them.
    const Vector3 across{view.m0, view.m4, view.m8};
    const Vector3 upward{view.m1, view.m5, view.m9};
    const Vector3 backward{view.m2, view.m6, view.m10};
    for (const Vector3& axis : {across, upward, backward}) {
        if (!(std::fabs(Vector3Length(axis) - 1.0f) < 1.0e-3f)) {
            return false;
        }
    }
    // Every centre the test keeps lies within the largest radius of the view's frustum, so in
    // this truncated pyramid: depths from near to far, each widened by that radius.
    const float reach = grid.largestRadius();
    const float t = std::tan(camera.fovy * 0.5f * DEG2RAD);
    const float slant = std::sqrt(1.0f + t * t);
    const float depths[2] = {nearPlane - reach, farPlane + reach};
    std::array<Vector3, 8> corners{};
    for (int i = 0; i < 8; i++) {
        const float depth = depths[i / 4];
        const float half = t * depth + reach * slant;
        const float x = (i & 1) ? half : -half;
        const float y = (i & 2) ? half : -half;
        corners[i] =
            Vector3Add(camera.position, Vector3Add(Vector3Add(Vector3Scale(across, x), Vector3Scale(upward, y)),
                                                   Vector3Scale(backward, -depth)));
    }
    // Cut to the heights the centres lie at: the cut's corners are the pyramid's corners between
    // those heights and where its edges cross them.
    const float low = grid.lowestCentre();
    const float high = grid.highestCentre();
    std::vector<Vector3> cut;
    for (const Vector3& corner : corners) {
        if (corner.y >= low && corner.y <= high) {
            cut.push_back(corner);
        }
    }
    const int edges[12][2] = {{0, 1}, {2, 3}, {4, 5}, {6, 7}, {0, 2}, {1, 3},
                              {4, 6}, {5, 7}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& edge : edges) {
        const Vector3 a = corners[edge[0]];
        const Vector3 b = corners[edge[1]];
        for (const float height : {low, high}) {
            if ((a.y - height) * (b.y - height) < 0.0f) {
                cut.push_back(Vector3Lerp(a, b, (height - a.y) / (b.y - a.y)));
            }
        }
    }
    if (cut.empty()) {
        *minX = *minZ = 1.0f;
        *maxX = *maxZ = 0.0f;
        return true;
    }
    *minX = *maxX = cut.front().x;
    *minZ = *maxZ = cut.front().z;
    for (const Vector3& point : cut) {
        *minX = std::min(*minX, point.x);
        *maxX = std::max(*maxX, point.x);
        *minZ = std::min(*minZ, point.z);
        *maxZ = std::max(*maxZ, point.z);
    }
    // Against rounding, as the test's own margins.
    const float margin =
        0.1f + 1.0e-4f * std::max({std::fabs(*minX), std::fabs(*maxX), std::fabs(*minZ), std::fabs(*maxZ)});
    *minX -= margin;
    *minZ -= margin;
    *maxX += margin;
    *maxZ += margin;
    return std::isfinite(*minX) && std::isfinite(*minZ) && std::isfinite(*maxX) && std::isfinite(*maxZ);
}

void Scene3D::buildGrid() const
{
    std::vector<ModelGrid::Entry> spheres;
    std::vector<unsigned int> everywhere;
    for (const Registered& registered : models) {
        const ModelBounds bounds = registered.second.getBounds();
        const ModelTransform transform = registered.second.getTransform();
        Vector3 axis;
        float angle;
        const ModelGrid::Entry sphere =
            placedSphere(registered.first, bounds, transform, rotationOf(transform, &axis, &angle));
        if (bounds.known && isFinite(sphere)) {
            spheres.push_back(sphere);
        } else {
            everywhere.push_back(registered.first);
        }
    }
    grid.build(spheres, everywhere);
    gridStale = false;
}

bool Scene3D::isOutsideView(const ModelBounds& bounds, const ModelTransform& transform, const Matrix& rotation,
                            const Matrix& view) const
{
    if (!bounds.known || camera.type != CAMERA_PERSPECTIVE) {
        return false;
    }
    const ModelGrid::Entry sphere = placedSphere(0, bounds, transform, rotation);
    const Vector3 centre = Vector3Transform(sphere.centre, view);
    const float radius = sphere.radius;

    const float depth = -centre.z;
    if (depth + radius < nearPlane || depth - radius > farPlane) {
        return true;
    }
    // Side planes of a square view through the eye: |x| <= t * depth, |y| <= t * depth.
    const float t = std::tan(camera.fovy * 0.5f * DEG2RAD);
    const float slant = std::sqrt(1.0f + t * t);
    if (std::fabs(centre.x) - t * depth > radius * slant || std::fabs(centre.y) - t * depth > radius * slant) {
        return true;
    }

    // The sphere of a long flat model (a sea tile) also takes in tiles beside and behind the eye,
    // which cross the near plane and cost the rasterizer dearly. The box settles those: the model
    // is outside when all eight corners lie beyond one and the same plane.
    std::array<int, 6> beyond{};
    for (const Vector3& corner : bounds.corners) {
        const Vector3 placedCorner =
            Vector3Add(Vector3Transform(Vector3Multiply(corner, transform.scale), rotation), transform.position);
        const Vector3 seen = Vector3Transform(placedCorner, view);
        // Against rounding: far more than float error at world coordinates of this size.
        const float margin = 0.01f + 1.0e-5f * Vector3Length(placedCorner);
        const float cornerDepth = -seen.z;
        beyond[0] += cornerDepth < nearPlane - margin ? 1 : 0;
        beyond[1] += cornerDepth > farPlane + margin ? 1 : 0;
        beyond[2] += seen.x - t * cornerDepth > margin * slant ? 1 : 0;
        beyond[3] += -seen.x - t * cornerDepth > margin * slant ? 1 : 0;
        beyond[4] += seen.y - t * cornerDepth > margin * slant ? 1 : 0;
        beyond[5] += -seen.y - t * cornerDepth > margin * slant ? 1 : 0;
    }
    return std::find(beyond.begin(), beyond.end(), static_cast<int>(bounds.corners.size())) != beyond.end();
}

} // namespace vorel_game
