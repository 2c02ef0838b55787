/*
 * Maps points between world space and screen pixels and picks the main camera. World points go
 * through the view matrix, the projection and then the pixel rectangle of the viewport; screen
 * points run the other way, through a ray built from field of view and aspect. Both directions
 * share pixelRect and the same field-of-view limits, so changing one side alone would make them
 * disagree.
 */
#include "engine/graphics/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/math/MathUtil.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace eng {

void Camera::reflect(Reflector& r)
{
    Base::reflect(r);
    r.field("fieldOfView", fieldOfView);
    r.field("nearClip", nearClip);
    r.field("farClip", farClip);
    r.field("depth", depth);
    r.field("clearFlags", clearFlags);
    r.field("backgroundColor", backgroundColor);
    r.field("viewport", viewport);
    r.field("cullingMask", cullingMask);
}

void Camera::registerMethods(MethodTable<Camera>& m)
{
    m.add("setFieldOfView", &Camera::setFieldOfView);
}

Camera* Camera::main(Engine& engine)
{
    Camera* best = nullptr;
    for (Camera* c : engine.findObjectsOfType<Camera>()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().compareTag("MainCamera")) return c;
        // The strict comparison keeps the first camera found when depths are equal. A tagged
        // camera ends the search at once, whatever its depth.
        if (!best || c->depth > best->depth) best = c;
    }
    return best;
}

Mat4 Camera::viewMatrix() const
{
    // Rigid inverse of the camera's placement; scale plays no part in a view.
    Mat4 rotation = glm::mat4_cast(glm::conjugate(transform().rotation()));
    // The translation applies first, then the conjugate, which is the inverse of a unit
    // quaternion.
    return rotation * glm::translate(Mat4(1.0f), -transform().position());
}

Mat4 Camera::projectionMatrix(float aspectRatio) const
{
    // These limits keep the matrix finite: a nearClip of 0 becomes 0.0001, and farZ always ends up
    // beyond nearZ.
    float nearZ = std::max(nearClip, 1e-4f);
    float farZ = std::max(farClip, nearZ * 1.001f);
    float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
    return glm::perspectiveLH_NO(fov * kDeg2Rad, std::max(aspectRatio, 1e-4f), nearZ, farZ);
}

Vec4 Camera::pixelRect(const Vec2& screenSize) const
{
    Vec4 v = glm::clamp(viewport, Vec4(0), Vec4(1));
    return {v.x * screenSize.x, v.y * screenSize.y, v.z * screenSize.x, v.w * screenSize.y};
}

float Camera::aspect(const Vec2& screenSize) const
{
    Vec4 r = pixelRect(screenSize);
    return r.w > 0.0f ? r.z / r.w : 1.0f;
}

Vec2 Camera::displaySize() const
{
    if (isAttached() && gameObject().scene())
        if (const Platform* p = engine().system<Platform>()) return p->screenSize();
    return Platform::kDefaultScreenSize;
}

Vec3 Camera::worldToViewportPoint(const Vec3& world, const Vec2& screenSize) const
{
    Vec4 view = viewMatrix() * Vec4(world, 1.0f);
    Vec4 clip = projectionMatrix(aspect(screenSize)) * view;
    // Here w equals the depth in front of the camera, so a point level with it would divide by
    // zero. Points behind keep their negative w and come out mirrored; tell them apart by the sign
    // of z.
    float w = std::abs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world, const Vec2& screenSize) const
{
    Vec3 v = worldToViewportPoint(world, screenSize);
    Vec4 r = pixelRect(screenSize);
    return {r.x + v.x * r.z, r.y + v.y * r.w, v.z};
}

Vec3 Camera::worldToScreenPoint(const Vec3& world) const { return worldToScreenPoint(world, displaySize()); }

Camera::Ray Camera::screenPointToRay(const Vec2& screen, const Vec2& screenSize) const
{
    Vec4 r = pixelRect(screenSize);
    // Maps the viewport to -1..1: on a full 1920-pixel width, x = 1440 gives 0.75 and then 0.5. A
    // viewport without width aims at the centre.
    float nx = r.z > 0.0f ? (screen.x - r.x) / r.z * 2.0f - 1.0f : 0.0f;
    float ny = r.w > 0.0f ? (screen.y - r.y) / r.w * 2.0f - 1.0f : 0.0f;
    float tanHalf = std::tan(std::clamp(fieldOfView, 0.01f, 179.0f) * 0.5f * kDeg2Rad);
    Vec3 local(nx * tanHalf * aspect(screenSize), ny * tanHalf, 1.0f);
    Quat rot = transform().rotation();
    Ray ray;
    ray.direction = Normalized(rot * local);
    ray.origin = transform().position() + ray.direction * (std::max(nearClip, 0.0f) / glm::length(local));
    return ray;
}

Camera::Ray Camera::screenPointToRay(const Vec2& screen) const { return screenPointToRay(screen, displaySize()); }

Vec3 Camera::screenToWorldPoint(const Vec3& screen, const Vec2& screenSize) const
{
    Ray ray = screenPointToRay(Vec2(screen), screenSize);
    // screen.z is the distance along the camera's forward axis, not along the ray.
    Vec3 forward = transform().rotation() * Vec3(0, 0, 1);
    float along = glm::dot(ray.direction, forward);
    Vec3 origin = transform().position();
    // along is the cosine between ray and forward axis. At 60 degrees off axis it is 0.5, so a
    // depth of 10 needs 20 units along the ray. The distance counts from the camera position, not
    // from ray.origin.
    return origin + ray.direction * (along > 1e-6f ? screen.z / along : screen.z);
}

} // namespace eng
