/*
 * Pairs the short cables beneath this object with the targets of a segment and later lights the
 * paired ones. Attaching collects cables and targets, resets the cables, then lets each target in
 * turn take the nearest cable still free. LitUpAllCables works on the cable list saved by the last
 * attach call, so it does nothing before one.
 */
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
    // Inactive objects are included because ResetCable switches the cables off; otherwise a second
    // spawn would miss them.
    const std::vector<SegmentTargetToNeonCable*> cables =
        GetGameObject().GetComponentsInChildren<SegmentTargetToNeonCable>(true);
    _cables.assign(cables.begin(), cables.end());
    _attachableTargets.clear();
    std::vector<ElectroColorTarget*> targets;
    if (segment)
        for (ElectroColorTarget* target : segment->GetTargetsInSegment())
            if (target && !target->skipAttachingToNeon) targets.push_back(target);
    _attachableTargets.assign(targets.begin(), targets.end());

    // Clears connected on all cables before matching, so that pairings from an earlier spawn do
    // not block them.
    for (SegmentTargetToNeonCable* cable : cables) cable->ResetCable();
    // A connector laid out without short cables is a plain one, not a layout that ran short.
    if (cables.empty()) return;

    // Earlier targets choose first, so a later target may get a farther cable even where another
    // pairing would be shorter overall.
    for (ElectroColorTarget* target : targets) {
        const engine::Transform& point =
            target->neonCableAttachementPoint ? *target->neonCableAttachementPoint : target->GetTransform();
        SegmentTargetToNeonCable* nearest = nullptr;
        float nearestDistance = 0.0f;
        for (SegmentTargetToNeonCable* cable : cables) {
            if (cable->connected) continue;
            // Squared distance is enough for comparing: 3 against 4 orders the same way as 9
            // against 16.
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
            // No cable is freed inside this loop, so the targets after this one could not get one
            // either.
            break;
        }
        nearest->ActivateAndAttachToTarget(target);
    }
}

void SegmentNeonConnector::LitUpAllCables() {
    for (const engine::Ref<SegmentTargetToNeonCable>& cable : _cables)
        if (cable && cable->GetConnectedTarget()) cable->LitUp();
}

const bool SegmentNeonConnector::_registered = [] {
    engine::RegisterComponent<SegmentNeonConnector>("SegmentNeonConnector");
    return true;
}();

}  // namespace game
