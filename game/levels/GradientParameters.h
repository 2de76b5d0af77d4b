#pragma once
// What the floor gradient material reads, worked out from two points: shared by the components that
// feed it. The linear gradient runs horizontally from the start point towards the end point; its
// direction goes to the shader as "_Rotation", an angle in radians in [0, 2π].
#include "engine/math/Types.h"

namespace engine {
class Material;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

// (The signed angle in degrees from `end − start` to world forward about world up, + 180) in radians.
// Heights are ignored; two points above each other give the angle of the forward direction, π.
float GradientRotation(const engine::Vec3& start, const engine::Vec3& end);

// "_Rotation", and "_Start" / "_End" as the points' world positions.
void ApplyLinearGradient(engine::Material& material, const engine::Transform& start,
                         const engine::Transform& end);
// "_Start" / "_End" as the points' local positions; "_Rotation" is left alone.
void ApplyRadialGradient(engine::Material& material, const engine::Transform& start,
                         const engine::Transform& end);

// The material shared by every renderer of the look in the renderer's first slot, also before the
// renderer's own creation handler has resolved its slots; nullptr when it has none.
engine::Material* SharedFirstMaterial(engine::Renderer* renderer);

}  // namespace game
