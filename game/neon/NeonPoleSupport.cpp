/*
 * Lowers a sign's supports after a win. OnCreate collects the renderers below this object and
 * turns their shadows on; a won stage turns them off and starts a delay, after which OnUpdate
 * eases poleTransform towards its target. Nothing here clears _fallingDown, so the easing goes on
 * for as long as the object is updated.
 */
#include "game/neon/NeonPoleSupport.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/events/StagesControllerEvents.h"

namespace game {

void NeonPoleSupport::OnCreate() {
    const std::vector<engine::Renderer*> renderers =
        GetGameObject().GetComponentsInChildren<engine::Renderer>(true);
    _renderers.assign(renderers.begin(), renderers.end());
    for (engine::Renderer* renderer : renderers) renderer->castShadows = true;
    StagesControllerEvents::StageFinished.Add(this, &NeonPoleSupport::OnStageFinished);
}

void NeonPoleSupport::OnStageFinished(int /*stageId*/, bool success) {
    // doNotHide is read only at this moment; setting it later does not stop a fall already begun.
    if (!success || doNotHide) return;
    _fallingDown = true;
    _delayTimer = _delayTime;
    for (const engine::Ref<engine::Renderer>& renderer : _renderers)
        if (renderer) renderer->castShadows = false;
}

void NeonPoleSupport::OnUpdate() {
    if (!_fallingDown || !poleTransform) return;
    const float dt = engine::Time::DeltaTime();
    if (_delayTimer > 0.0f) {
        _delayTimer -= dt;
        // The frame that uses up the delay still returns here, so movement starts on the next one.
        return;
    }
    const engine::Vec3 target(0.0f, _targetPosition, 0.0f);
    const engine::Vec3 from = poleTransform->LocalPosition();
    // Each frame covers a share of the remaining distance: from y 1.5 at dt 0.1 the share is 0.2,
    // giving 1.3. The cap at 1 keeps a frame over half a second from overshooting. Local x and z
    // ease to 0 as well.
    poleTransform->SetLocalPosition(from + (target - from) * std::min(1.0f, _fallSpeed * dt));
}

const bool NeonPoleSupport::_registered = [] {
    engine::RegisterComponent<NeonPoleSupport>("NeonPoleSupport")
        .Field("poleTransform", &NeonPoleSupport::poleTransform)
        .Field("doNotHide", &NeonPoleSupport::doNotHide);
    return true;
}();

}  // namespace game
