/*
 * Drives one float parameter of a child animator from a config curve. OnCreate finds the animator
 * and subscribes to StageFinished; that event and direct calls both go through PlayNeonAnimation,
 * which arms a timer that OnUpdate advances and feeds to the curve. Nothing here disarms it, so
 * the curve goes on being read past its last key.
 */
#include "game/neon/NeonAnimationController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "game/config/NeonsConfig.h"
#include "game/core/events/StagesControllerEvents.h"

namespace game {

void NeonAnimationController::OnCreate() {
    _animatorCached = GetGameObject().GetComponentInChildren<engine::Animator>(true);
    if (engine::Animator* animator = _animatorCached.Get()) animator->SetFloat(kSpeedParameter, 0.0f);
    StagesControllerEvents::StageFinished.Add(this, &NeonAnimationController::OnStageFinished);
}

void NeonAnimationController::PlayNeonAnimation() {
    if (!_animatorCached.Get()) return;
    _isAnimating = true;
    // Starting below zero lets one timer serve as delay and curve time: with animationDelay 1.5,
    // curve time 0 is reached 1.5 seconds later.
    _animationTimer = _neonsConfig ? -_neonsConfig->animationDelay : 0.0f;
}

void NeonAnimationController::OnUpdate() {
    if (!_isAnimating) return;
    engine::Animator* animator = _animatorCached.Get();
    if (!animator || !_neonsConfig) return;
    _animationTimer += engine::Time::DeltaTime();
    // Read at negative times during the delay: the curve's first key holds there.
    animator->SetFloat(kSpeedParameter, _neonsConfig->animationSpeed.Evaluate(_animationTimer));
}

const bool NeonAnimationController::_registered = [] {
    engine::RegisterComponent<NeonAnimationController>("NeonAnimationController")
        .Inject(&NeonAnimationController::_neonsConfig, "_neonsConfig");
    return true;
}();

}  // namespace game
