/*
 * Plays a particle system in repeated bursts after a won stage. OnCreate finds the system and the
 * parent sign, OnStart tints the particles from the sign's colours, and a win sets _fireTimer,
 * which OnUpdate counts down, fires on and sets again. The timer is the whole state: above zero it
 * is counting, at or below zero the component is idle.
 */
#include "game/neon/NeonFinishedParticleSystem.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/NeonsConfig.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/neon/NeonView.h"

namespace game {

void NeonFinishedParticleSystem::OnCreate() {
    _particleSystem = GetGameObject().GetComponent<engine::ParticleSystem>();
    // Points into the particle system itself, so it is valid only as long as that component lives.
    _mainModule = _particleSystem ? &_particleSystem->main : nullptr;
    _parentNeon = GetGameObject().GetComponentInParent<NeonView>(true);
    if (!_particleSystem)
        engine::Log::Error("NeonFinishedParticleSystem " + GetGameObject().Path() +
                           ": no particle system on it");
    StagesControllerEvents::StageFinished.Add(this, &NeonFinishedParticleSystem::OnStageFinished);
}

void NeonFinishedParticleSystem::OnStart() {
    NeonView* neon = _parentNeon.Get();
    if (!_mainModule || !neon || neon->neonColors.empty()) return;
    // The pick is used as an index, so this relies on the integer Range leaving out its upper
    // bound. It is drawn once, and all bursts of this sign share the colour.
    const int pick = engine::Random::Range(0, static_cast<int>(neon->neonColors.size()));
    if (const ElectroColorConfig* color = neon->neonColors[pick])
        _mainModule->startColor = color->particlesColor;
}

void NeonFinishedParticleSystem::OnStageFinished(int /*stageId*/, bool success) {
    if (!success || !_config) return;
    // The first burst has its own delay range; a further win replaces a countdown already running.
    _fireTimer = engine::Random::Range(_config->lightUpDelayMin, _config->lightUpDelayMax);
}

void NeonFinishedParticleSystem::OnUpdate() {
    if (_fireTimer <= 0.0f) return;
    _fireTimer -= engine::Time::DeltaTime();
    if (_fireTimer > 0.0f) return;
    if (engine::ParticleSystem* system = _particleSystem.Get()) system->Play();
    // The next wait starts from a fresh draw, so time overshot in this frame is dropped. The draw
    // must be above zero, as the check at the top takes anything else for idle.
    _fireTimer =
        _config ? engine::Random::Range(_config->particlesDelayMin, _config->particlesDelayMax) : -1.0f;
}

const bool NeonFinishedParticleSystem::_registered = [] {
    engine::RegisterComponent<NeonFinishedParticleSystem>("NeonFinishedParticleSystem")
        .Inject(&NeonFinishedParticleSystem::_config, "_config");
    return true;
}();

}  // namespace game
