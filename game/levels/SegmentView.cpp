/*
 * Collects a segment's connectors and targets and reports when all targets are achieved. A
 * RequestTargetsCheck event arms a timer, OnUpdate counts it down, and CheckAllTargets raises
 * AllTargetsAchieved if no target fails. The target list is cached as references and filtered for
 * destroyed objects on each request.
 */
#include "game/levels/SegmentView.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/config/SegmentsConfig.h"
#include "game/core/events/ElectroColorsControllerEvents.h"

namespace game {

void SegmentView::OnCreate() {
    _transform = &GetTransform();
    for (ElectroColorConnector* connector : GetGameObject().GetComponentsInChildren<ElectroColorConnector>())
        _connectorsInSegment->emplace_back(connector);
    ElectroColorsControllerEvents::RequestTargetsCheck.Add(this, &SegmentView::OnTargetsCheckRequested);
}

void SegmentView::OnTargetsCheckRequested() {
    // A new request restarts the delay: the check follows the last of a burst.
    _checkScheduled = true;
    // With a delay of 0.5 s, requests at 0 s and 0.3 s give one check at about 0.8 s. A delay of 0
    // checks on the next update.
    _checkTimer = _config ? _config->segmentCheckDelay : 0.0f;
}

void SegmentView::OnUpdate() {
    if (!_checkScheduled) return;
    _checkTimer -= engine::Time::DeltaTime();
    if (_checkTimer > 0.0f) return;
    // Cleared before the check, so a request made by a listener during the raise stays scheduled.
    _checkScheduled = false;
    CheckAllTargets();
}

void SegmentView::CheckAllTargets() {
    // The first unmet target ends the check without an event; an empty list passes.
    for (ElectroColorTarget* target : GetTargetsInSegment())
        if (!target->IsTargetAchieved()) return;
    AllTargetsAchieved.Raise(this);
}

std::vector<ElectroColorTarget*> SegmentView::GetTargetsInSegment() {
    // Destroyed targets still occupy entries, so a list whose targets are all gone is not
    // collected again.
    if (_targetsInSegment.empty())
        for (ElectroColorTarget* target : GetGameObject().GetComponentsInChildren<ElectroColorTarget>())
            _targetsInSegment.emplace_back(target);
    std::vector<ElectroColorTarget*> targets;
    targets.reserve(_targetsInSegment.size());
    for (const engine::Ref<ElectroColorTarget>& target : _targetsInSegment)
        if (target) targets.push_back(target.Get());
    return targets;
}

ElectroColorConfig* SegmentView::GetOutputColor() {
    const std::vector<ElectroColorTarget*> targets = GetTargetsInSegment();
    return targets.empty() ? nullptr : targets.front()->expectedColor;
}

engine::Vec3 SegmentView::GetWorldPosition() const {
    return GetTransform().Position();
}

const bool SegmentView::_registered = [] {
    engine::RegisterComponent<SegmentView>("SegmentView").Inject(&SegmentView::_config, "_config");
    return true;
}();

}  // namespace game
