#include "game/levels/SegmentNeonConnector.h"

#include <glm/gtx/norm.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/levels/SegmentTargetToNeonCable.h"
#include "game/levels/SegmentView.h"

namespace game {

void SegmentNeonConnector::AttachCablesToTargetsInSegment(SegmentView* segment) {
    _cables = GetGameObject().GetComponentsInChildren<SegmentTargetToNeonCable>(true);
    _attachableTargets.clear();
    if (segment)
        for (ElectroColorTarget* target : segment->GetTargetsInSegment())
            if (target && !target->skipAttachingToNeon) _attachableTargets.push_back(target);

    for (SegmentTargetToNeonCable* cable : _cables) cable->ResetCable();
    // A connector laid out without short cables is a plain one, not a layout that ran short.
    if (_cables.empty()) return;

    for (ElectroColorTarget* target : _attachableTargets) {
        const engine::Transform& point =
            target->neonCableAttachementPoint ? *target->neonCableAttachementPoint : target->GetTransform();
        SegmentTargetToNeonCable* nearest = nullptr;
        float nearestDistance = 0.0f;
        for (SegmentTargetToNeonCable* cable : _cables) {
            if (cable->connected) continue;
            const float distance = glm::length2(cable->GetBaseTipPosition() - point.Position());
            // Strictly nearer only: on a tie the earlier cable keeps the target.
            if (!nearest || distance < nearestDistance) {
                nearest = cable;
                nearestDistance = distance;
            }
        }
        if (!nearest) {
            // The layout is short of cables for this board; the remaining boxes simply go without.
            engine::Log::Warning("Neon connector " + GetGameObject().Path() +
                                 " has no free cable for target " + target->GetGameObject().Path());
            break;
        }
        nearest->ActivateAndAttachToTarget(target);
    }
}

void SegmentNeonConnector::LitUpAllCables() {
    for (SegmentTargetToNeonCable* cable : _cables)
        if (cable && cable->GetConnectedTarget()) cable->LitUp();
}

const bool SegmentNeonConnector::_registered = [] {
    engine::RegisterComponent<SegmentNeonConnector>("SegmentNeonConnector");
    return true;
}();

}  // namespace game
