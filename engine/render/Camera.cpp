/*
 * Tracks live cameras in one shared list and converts between world space, clip space and pixels.
 * OnCreate adds a camera and OnDestroy removes it, while Main searches the list on each call. The
 * projection and both pixel conversions take their field of view from TanHalfFov, so picking
 * matches what is drawn as long as the same aspect is used.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// A function-local static is built on first use, so the list exists whenever the first camera
// registers.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::OnCreate() {
    Cameras().push_back(this);
}

void Camera::OnDestroy() {
    // Main dereferences each pointer in the list, so a destroyed camera must not stay in it.
    std::erase(Cameras(), this);
}

// On equal depth the camera created first wins, because the comparison is strict; null when none
// is active.
Camera* Camera::Main() {
    Camera* best = nullptr;
    for (Camera* c : Cameras())
        if (c->IsActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
    return best;
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // The world is left-handed (X right, Y up, Z forward), so the view and projection are too.
    const Vec3 eye = t.Position();
    return glm::lookAtLH(eye, eye + t.Forward(), t.Up());
}

float Camera::TanHalfFov(float aspect) const {
    return TanHalfFov(fieldOfView, aspect);
}

float Camera::TanHalfFov(float fieldOfView, float aspect) {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Keeps tanHalf * aspect, the horizontal half extent, constant below the design aspect: at
    // half that aspect the tangent doubles.
    if (aspect > 0.0f && aspect < Screen::kDesignAspect) return tanHalf * Screen::kDesignAspect / aspect;
    return tanHalf;
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    return glm::perspectiveLH_NO(2.0f * std::atan(TanHalfFov(aspect)), aspect, nearClip, farClip);
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    return ScreenPointToRay(screen, Screen::Width(), Screen::Height());
}

Ray Camera::ScreenPointToRay(const Vec2& screen, int width, int height) const {
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const float ndcX = 2.0f * screen.x / static_cast<float>(std::max(width, 1)) - 1.0f;
    const float ndcY = 2.0f * screen.y / static_cast<float>(std::max(height, 1)) - 1.0f;
    const float tanHalf = TanHalfFov(aspect);
    // A point on the plane one unit ahead; the centre pixel gives (0, 0, 1), which is straight
    // forward.
    const Vec3 local(ndcX * tanHalf * aspect, ndcY * tanHalf, 1.0f);
    const Transform& t = GetTransform();
    const Vec3 direction = glm::normalize(t.Rotation() * local);
    return {t.Position(), direction};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return WorldToScreenPoint(world, Screen::Width(), Screen::Height());
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world, int width, int height) const {
    const Transform& t = GetTransform();
    const Vec3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const float tanHalf = TanHalfFov(aspect);
    // A point level with the camera has no projection, and dividing by its depth would fail.
    // Points behind give a negative z and mirrored x and y, so callers need to test z.
    if (local.z == 0.0f) return {0.0f, 0.0f, 0.0f};
    const float ndcX = local.x / (local.z * tanHalf * aspect);
    const float ndcY = local.y / (local.z * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(width),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(height), local.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Ray ray = ScreenPointToRay(Vec2(screen.x, screen.y));
    // screen.z is a distance along the camera's forward axis, not along the ray.
    const float along = glm::dot(ray.direction, GetTransform().Forward());
    // For a ray 60 degrees off the axis, along is 0.5, so a depth of 5 lies 10 units down the ray.
    return ray.origin + ray.direction * (along != 0.0f ? screen.z / along : screen.z);
}

static const auto registration = RegisterComponent<Camera>("Camera")
                                     .Field("fieldOfView", &Camera::fieldOfView)
                                     .Field("nearClip", &Camera::nearClip)
                                     .Field("farClip", &Camera::farClip)
                                     .Field("backgroundColor", &Camera::backgroundColor)
                                     .Field("depth", &Camera::depth);

}  // namespace engine
