#include "scene/Scene3D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "raymath.h"

namespace vorel_game {

namespace {

const float nearPlane = 0.01f; // BeginMode3D's clip distances
const float farPlane = 1000.0f;

} // namespace

Scene3D::Scene3D()
    : camera{{0.0f, 0.0f, -5.0f}, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, 45.0f, CAMERA_PERSPECTIVE},
      models(),
      followedModel(0),
      culling(true)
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
}

void Scene3D::addModel(unsigned int id, const Scene3DModel& model)
{
    models.emplace(id, model);
}

ModelTransform Scene3D::getModelTransform(unsigned int id) const
{
    const auto found = models.find(id);
    return found == models.end() ? ModelTransform{} : found->second.getTransform();
}

void Scene3D::setModelTransform(unsigned int id, const ModelTransform& transform)
{
    const auto found = models.find(id);
    if (found != models.end()) {
        found->second.setTransform(transform);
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
    const Matrix view = MatrixLookAt(camera.position, camera.target, camera.up);
    BeginMode3D(camera);
    for (const auto& registered : models) {
        const Scene3DModel& model = registered.second;
        const ModelTransform transform = model.getTransform();
        // raymath's conversion: an all-zero rotation becomes 180 degrees about the zero axis,
        // which the rotation matrix turns into a point reflection through the model's origin.
        Vector3 axis;
        float angle;
        QuaternionToAxisAngle(transform.rotation, &axis, &angle);
        if (culling && isOutsideView(model.getBounds(), transform, MatrixRotate(axis, angle), view)) {
            continue;
        }
        DrawModelEx(model.getModel(), transform.position, axis, angle * RAD2DEG, transform.scale, WHITE);
    }
    EndMode3D();
}

bool Scene3D::isInView(unsigned int id) const
{
    const auto found = models.find(id);
    if (found == models.end()) {
        return false;
    }
    const ModelTransform transform = found->second.getTransform();
    Vector3 axis;
    float angle;
    QuaternionToAxisAngle(transform.rotation, &axis, &angle);
    return !culling || !isOutsideView(found->second.getBounds(), transform, MatrixRotate(axis, angle),
                                      MatrixLookAt(camera.position, camera.target, camera.up));
}

bool Scene3D::isOutsideView(const ModelBounds& bounds, const ModelTransform& transform, const Matrix& rotation,
                            const Matrix& view) const
{
    if (!bounds.known || camera.type != CAMERA_PERSPECTIVE) {
        return false;
    }
    // The sphere goes through the same scale, rotation and translation as DrawModelEx applies;
    // the rotation (or raymath's zero-axis scale by cos) never enlarges it.
    const Vector3 scaled = Vector3Multiply(bounds.centre, transform.scale);
    const Vector3 placed = Vector3Add(Vector3Transform(scaled, rotation), transform.position);
    const Vector3 centre = Vector3Transform(placed, view);
    const float scale = std::max({std::fabs(transform.scale.x), std::fabs(transform.scale.y), std::fabs(transform.scale.z)});
    // A margin against rounding: culling must never drop a model that reaches a pixel.
    const float radius = bounds.radius * scale * 1.01f + 0.01f;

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
