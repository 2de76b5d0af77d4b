/*
 * Links a segment's completion to the animator on this object. OnCreate looks upward for the
 * target box and the segment and subscribes to the segment's AllTargetsAchieved; the handler then
 * sets the trigger unless the target opts out.
 */
#include "game/colors/ElectroColorTargetAnimationController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/core/SegmentRoot.h"

namespace game {

void ElectroColorTargetAnimationController::OnCreate() {
    _animatorCached = GetGameObject().GetComponent<engine::Animator>();
    if (!_animatorCached)
        engine::Log::Error("ElectroColorTargetAnimationController on " + GetGameObject().Path() +
                           " has no animator on its object; the box will not open");
    _parentTarget = GetGameObject().GetComponentInParent<ElectroColorTarget>(true);
    SegmentRoot* segment = GetGameObject().GetComponentInParent<SegmentRoot>(true);
    _parentSegment = segment;
    // With no segment above it, nothing is subscribed and the trigger is not fired from here.
    if (segment)
        segment->AllTargetsAchieved.Add(this, &ElectroColorTargetAnimationController::OnAllTargetsAchieved);
}

void ElectroColorTargetAnimationController::OnAllTargetsAchieved(SegmentView*) {
    // The flag is read when the event arrives, so a change made after creation still counts. A
    // controller with no target above it still fires the trigger.
    if (ElectroColorTarget* target = _parentTarget.Get(); target && target->skipSegmentFinishedAnimation)
        return;
    if (engine::Animator* animator = _animatorCached.Get()) animator->SetTrigger(kOpenTrigger);
}

const bool ElectroColorTargetAnimationController::_registered = [] {
    engine::RegisterComponent<ElectroColorTargetAnimationController>("ElectroColorTargetAnimationController");
    return true;
}();

}  // namespace game
