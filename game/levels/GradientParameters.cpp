/*
 * Turns two transforms into shader values on a material. The linear path feeds both world
 * positions through GradientRotation and writes the angle with the two points; the radial path
 * writes local positions only. SharedFirstMaterial stands apart and finds a renderer's first
 * material. No state is kept between calls.
 */
#include "game/levels/GradientParameters.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Transform.h"

namespace game {

namespace {
constexpr float kDegreesToRadians = 0.017453292f;
constexpr float kRadiansToDegrees = 57.29577951f;

engine::Vec4 Point(const engine::Vec3& position) {
    // w is 0, so the shader receives the bare coordinates in xyz.
    return engine::Vec4(position, 0.0f);
}
}  // namespace

float GradientRotation(const engine::Vec3& start, const engine::Vec3& end) {
    const engine::Vec3 direction = end - start;
    const float length = std::sqrt(direction.x * direction.x + direction.z * direction.z);
    float degrees = 0.0f;
    // Below this length the division would be unstable, so degrees stays 0 and the result is π.
    if (length > 1e-6f) {
        // Angle from the direction to forward (+z); about up (+y) it is positive when the direction
        // lies to the left of forward (x < 0), and straight backwards counts as +180.
        const float cosine = std::clamp(direction.z / length, -1.0f, 1.0f);
        degrees = std::acos(cosine) * kRadiansToDegrees;
        // acos cannot tell left from right, so the sign comes from x. Towards +x: 90 becomes -90,
        // plus 180 gives 90, or π/2. Towards -x: 90 + 180 gives 270, or 3π/2.
        if (direction.x > 0.0f) degrees = -degrees;
    }
    return (degrees + 180.0f) * kDegreesToRadians;
}

void ApplyLinearGradient(engine::Material& material, const engine::Transform& start,
                         const engine::Transform& end) {
    material.SetFloat("_Rotation", GradientRotation(start.Position(), end.Position()));
    material.SetVector("_Start", Point(start.Position()));
    material.SetVector("_End", Point(end.Position()));
}

void ApplyRadialGradient(engine::Material& material, const engine::Transform& start,
                         const engine::Transform& end) {
    material.SetVector("_Start", Point(start.LocalPosition()));
    material.SetVector("_End", Point(end.LocalPosition()));
}

engine::Material* SharedFirstMaterial(engine::Renderer* renderer) {
    if (!renderer) return nullptr;
    if (renderer->MaterialCount() > 0) return renderer->SharedMaterial(0).get();
    if (!renderer->materials.empty() && renderer->materials.front())
        return renderer->materials.front()->Shared().get();
    return nullptr;
}

}  // namespace game
