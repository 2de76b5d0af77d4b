/*
 * Hands the line from `start` to `end` to the first material of the renderers found beneath the
 * sign. Both positions are read once, in OnStart, so moving either transform afterwards does not
 * reach the tubes through this class.
 */
#include "game/neon/NeonSignFlatFadeController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/neon/NeonFade.h"

namespace game {

void NeonSignFlatFadeController::OnStart() {
    const std::vector<engine::Renderer*> renderers =
        GetGameObject().GetComponentsInChildren<engine::Renderer>(true);
    _neonRenderers.assign(renderers.begin(), renderers.end());
    // The renderer list is filled before this check, so it is complete even when an end is
    // missing; only the materials are then left as they were.
    if (!start || !end) return;
    for (engine::Renderer* renderer : renderers)
        if (engine::Material* material = renderer->GetMaterial(0))
            neon_fade::WriteFadeLine(*material, start->Position(), end->Position());
}

const bool NeonSignFlatFadeController::_registered = [] {
    engine::RegisterComponent<NeonSignFlatFadeController>("NeonSignFlatFadeController")
        .Field("start", &NeonSignFlatFadeController::start)
        .Field("end", &NeonSignFlatFadeController::end)
        .Field("gizmoSize", &NeonSignFlatFadeController::gizmoSize)
        .Field("drawGizmo", &NeonSignFlatFadeController::drawGizmo);
    return true;
}();

}  // namespace game
