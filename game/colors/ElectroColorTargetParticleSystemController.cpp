/*
 * Plays or stops a particle system as the box above it gains or loses its colour. OnCreate finds
 * both and subscribes to the target's TargetFinishedChanged only when the expected colour is this
 * effect's own, so of several effects under one box just the matching ones react.
 */
#include "game/colors/ElectroColorTargetParticleSystemController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/config/ElectroColorsConfig.h"

namespace game {

bool ElectroColorTargetParticleSystemController::ExpectsMyColor(const ElectroColorTarget* target) const {
    // Both null would compare equal, so an effect with no colour is ruled out first.
    return target && assosiatedColor && target->expectedColor == assosiatedColor;
}

void ElectroColorTargetParticleSystemController::OnCreate() {
    _particleSystem = GetGameObject().GetComponent<engine::ParticleSystem>();
    if (!_particleSystem)
        engine::Log::Error("ElectroColorTargetParticleSystemController on " + GetGameObject().Path() +
                           " has no particle system on its object; it shows nothing");
    ElectroColorTarget* target = GetGameObject().GetComponentInParent<ElectroColorTarget>(true);
    _parentTarget = target;
    // Decided once: a later change of expectedColor neither adds nor removes this subscription.
    if (!ExpectsMyColor(target)) return;
    target->TargetFinishedChanged.Add(this,
                                      &ElectroColorTargetParticleSystemController::OnTargetFinishedChanged);
}

void ElectroColorTargetParticleSystemController::OnTargetFinishedChanged(bool achieved) {
    ElectroColorTarget* target = _parentTarget.Get();
    // The target is looked up again because it may be gone, and its skip flag is read per event.
    // While set, the flag blocks Stop as well as Play.
    if (!target || target->skipSegmentFinishedAnimation) return;
    engine::ParticleSystem* particles = _particleSystem.Get();
    if (!particles) return;
    if (achieved)
        particles->Play();
    else
        particles->Stop();
}

const bool ElectroColorTargetParticleSystemController::_registered = [] {
    engine::RegisterComponent<ElectroColorTargetParticleSystemController>(
        "ElectroColorTargetParticleSystemController")
        .Field("assosiatedColor", &ElectroColorTargetParticleSystemController::assosiatedColor);
    return true;
}();

}  // namespace game
