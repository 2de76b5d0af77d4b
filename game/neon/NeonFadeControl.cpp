/*
 * Writes a sign's fade line and background colour into its materials. OnStart gathers what
 * UpdateMaterials needs, the renderer, its materials and the colour, and then runs it once;
 * OnUpdate runs it again only while debug is on. The markers are read afresh on each run, but the
 * colour is the one taken at start.
 */
#include "game/neon/NeonFadeControl.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/neon/NeonFade.h"

namespace game {

void NeonFadeControl::OnStart() {
    _neonRenderer = GetGameObject().GetComponentInChildren<engine::Renderer>(true);
    _materials = _neonRenderer ? neon_fade::OwnMaterials(*_neonRenderer)
                               : std::vector<std::shared_ptr<engine::Material>>{};
    // Without a main camera the colour stays at its opaque black default.
    if (const engine::Camera* camera = engine::Camera::Main()) _backgroundColor = camera->backgroundColor;
    UpdateMaterials();
}

void NeonFadeControl::OnUpdate() {
    if (debug) UpdateMaterials();
}

void NeonFadeControl::UpdateMaterials() {
    // With a marker unset nothing is written, and the materials keep their authored values.
    if (!_neonRenderer.Get() || !startPoint || !endPoint) return;
    for (const auto& material : _materials) {
        neon_fade::WriteFadeLine(*material, startPoint->Position(), endPoint->Position());
        material->SetColor("_EditModeColor", _backgroundColor);
    }
}

const bool NeonFadeControl::_registered = [] {
    engine::RegisterComponent<NeonFadeControl>("NeonFadeControl")
        .Field("startPoint", &NeonFadeControl::startPoint)
        .Field("endPoint", &NeonFadeControl::endPoint)
        .Field("debug", &NeonFadeControl::debug);
    return true;
}();

}  // namespace game
