/*
 * Gives a sign's materials the values for light coming from one side. OnStart takes the materials
 * of neonRenderer and writes once; OnUpdate writes again while debug is on. Both go through
 * UpdateMaterials, which reads the positions afresh, so the sign or point can be moved while
 * debugging.
 */
#include "game/neon/NeonSetNeonDirectionFadeControl.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/neon/NeonFade.h"

namespace game {

void NeonSetNeonDirectionFadeControl::OnStart() {
    // With no renderer set the list stays empty and later writes have nothing to act on.
    if (neonRenderer) _materials = neon_fade::OwnMaterials(*neonRenderer);
    UpdateMaterials();
}

void NeonSetNeonDirectionFadeControl::OnUpdate() {
    if (debug) UpdateMaterials();
}

void NeonSetNeonDirectionFadeControl::UpdateMaterials() {
    if (!point) return;
    const engine::Vec3 center = GetTransform().Position();
    const engine::Vec3 facing = point->Forward();
    // Despite the property's name this is a world position, 10 units ahead of the point: from (0,
    // 1, 0) facing +z it is (0, 1, 10). The length check avoids normalizing a zero vector, which
    // would give NaN.
    const engine::Vec3 lit =
        point->Position() + 10.0f * (glm::length(facing) > 0.0f ? glm::normalize(facing) : facing);
    for (const auto& material : _materials) {
        material->SetVector("_CenterPoint", engine::Vec4(center, 0.0f));
        material->SetVector("_LitDirection", engine::Vec4(lit, 0.0f));
        material->SetFloat("_Offset", offset);
    }
}

const bool NeonSetNeonDirectionFadeControl::_registered = [] {
    engine::RegisterComponent<NeonSetNeonDirectionFadeControl>("NeonSetNeonDirectionFadeControl")
        .Field("point", &NeonSetNeonDirectionFadeControl::point)
        .Field("neonRenderer", &NeonSetNeonDirectionFadeControl::neonRenderer)
        .Field("offset", &NeonSetNeonDirectionFadeControl::offset)
        .Field("debug", &NeonSetNeonDirectionFadeControl::debug);
    return true;
}();

}  // namespace game
