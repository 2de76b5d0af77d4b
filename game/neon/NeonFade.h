#pragma once
// What the neon shaders are told about the direction a sign's light runs in.
#include <memory>
#include <vector>

#include "engine/math/Types.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace game::neon_fade {

// Signed angle in degrees from `from` to `to`, its sign given by which way it turns about `axis`
// (0 when either vector is zero).
float SignedAngle(const engine::Vec3& from, const engine::Vec3& to, const engine::Vec3& axis);

// The fade angle the shaders read: from (start - end) to world forward, about world up.
float FadeRotation(const engine::Vec3& start, const engine::Vec3& end);

// "_StartPoint", "_EndPoint" (w = 0) and "_Rotation" on the material.
void WriteFadeLine(engine::Material& material, const engine::Vec3& start, const engine::Vec3& end);

// Every slot of the renderer as the renderer's own copy.
std::vector<std::shared_ptr<engine::Material>> OwnMaterials(engine::Renderer& renderer);

}  // namespace game::neon_fade
