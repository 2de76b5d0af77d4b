/*
 * Fires the unlock animation on this object's Animator when NeonUnlocked arrives. Which sign it
 * was makes no difference, as the id is ignored. NeonSetsController raises the event only for a
 * sign that was still locked, so nothing plays when the same sign is won again.
 */
#include "game/neon/sets/NeonSetsStageFinishedUnlockNeonAnimationController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/core/events/NeonSetsControllerEvents.h"

namespace game {

void NeonSetsStageFinishedUnlockNeonAnimationController::OnCreate() {
    _animator = GetGameObject().GetComponent<engine::Animator>();
    if (!_animator)
        engine::Log::Error("NeonSetsStageFinishedUnlockNeonAnimationController " + GetGameObject().Path() +
                           ": no Animator on its object");
    NeonSetsControllerEvents::NeonUnlocked.Add(
        this, &NeonSetsStageFinishedUnlockNeonAnimationController::OnNeonUnlocked);
}

void NeonSetsStageFinishedUnlockNeonAnimationController::OnNeonUnlocked(const std::string&) {
    // Without an Animator the event passes unanswered; OnCreate has already logged the error.
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(kUnlockNeonTrigger);
}

const bool NeonSetsStageFinishedUnlockNeonAnimationController::_registered = [] {
    engine::RegisterComponent<NeonSetsStageFinishedUnlockNeonAnimationController>(
        "NeonSetsStageFinishedUnlockNeonAnimationController");
    return true;
}();

}  // namespace game
