/*
 * Drives one animator bool from one of two events, picked once in OnCreate: the shared segment
 * event or the parent target's own. Both handlers fetch the animator through its Ref at each call
 * and do nothing when it is gone.
 */
#include "game/economy/SkinPowerBoxAnimationController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/levels/SegmentView.h"

namespace game {

void SkinPowerBoxAnimationController::OnCreate() {
    _animator = GetGameObject().GetComponent<engine::Animator>();
    if (!_animator)
        engine::Log::Error("SkinPowerBoxAnimationController on " + GetGameObject().Path() +
                           " has no animator on its object; the model will not light up");
    // The flag is read only here, so changing it afterwards does not switch the source.
    if (animateOnlyOnStageFinish) {
        _parentSegment = GetGameObject().GetComponentInParent<SegmentView>(true);
        SegmentsControllerEvents::SegmentFinished.Add(this,
                                                      &SkinPowerBoxAnimationController::OnSegmentFinished);
        _listensToSegments = true;
        return;
    }
    ElectroColorTarget* target = GetGameObject().GetComponentInParent<ElectroColorTarget>(true);
    _parentTarget = target;
    if (target)
        target->TargetFinishedChanged.Add(this, &SkinPowerBoxAnimationController::OnTargetFinishedChanged);
}

void SkinPowerBoxAnimationController::OnSegmentFinished(SegmentView* segment, int) {
    // The event reports whichever segment finished, so it is compared with the parent found in
    // OnCreate. The null test comes first, or a missing parent would match a null segment.
    SegmentView* own = _parentSegment.Get();
    if (!own || segment != own) return;
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(kLitUpParameter, true);
}

void SkinPowerBoxAnimationController::OnTargetFinishedChanged(bool finished) {
    // This path can also turn the light off again when the target stops being satisfied; the
    // segment path only sets true.
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(kLitUpParameter, finished);
}

const bool SkinPowerBoxAnimationController::_registered = [] {
    engine::RegisterComponent<SkinPowerBoxAnimationController>("SkinPowerBoxAnimationController")
        .Field("animateOnlyOnStageFinish", &SkinPowerBoxAnimationController::animateOnlyOnStageFinish);
    return true;
}();

}  // namespace game
