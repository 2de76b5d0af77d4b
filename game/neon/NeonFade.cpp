/*
 * Works out the line and angle that fade shaders read, writes them to a material, and collects the
 * materials of a renderer for such writes.
 */
#include "game/neon/NeonFade.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game::neon_fade {

float SignedAngle(const engine::Vec3& from, const engine::Vec3& to, const engine::Vec3& axis) {
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths < 1e-12f) return 0.0f;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const float cosine = std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

float FadeRotation(const engine::Vec3& start, const engine::Vec3& end) {
    // With start one unit along +x from end, the cross product points down (0, -1, 0), so the
    // result is -90; along -x it is +90.
    return SignedAngle(start - end, engine::Vec3(0, 0, 1), engine::Vec3(0, 1, 0));
}

void WriteFadeLine(engine::Material& material, const engine::Vec3& start, const engine::Vec3& end) {
    material.SetVector("_StartPoint", engine::Vec4(start, 0.0f));
    material.SetVector("_EndPoint", engine::Vec4(end, 0.0f));
    material.SetFloat("_Rotation", FadeRotation(start, end));
}

std::vector<std::shared_ptr<engine::Material>> OwnMaterials(engine::Renderer& renderer) {
    std::vector<std::shared_ptr<engine::Material>> out;
    // GetMaterial comes first because it gives the slot its own copy, which SharedMaterial then
    // hands out. Empty slots are skipped, so list positions may differ from slot numbers.
    for (int i = 0; i < renderer.MaterialCount(); ++i)
        if (renderer.GetMaterial(i)) out.push_back(renderer.SharedMaterial(i));
    return out;
}

}  // namespace game::neon_fade
