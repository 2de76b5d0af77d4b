/*
 * Plays a particle system a short random time after a SegmentFinished event. The event handler
 * picks the colour and sets _triggerTimer; OnUpdate counts it down and plays once when it runs
 * out. A timer at or below zero means nothing is pending.
 */
#include "game/levels/SegmentFinishedParticleSystemController.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/colors/ElectroColorTarget.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/core/StoredKeys.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/levels/SegmentView.h"

namespace game {

void SegmentFinishedParticleSystemController::OnCreate() {
    _particleSystem = GetGameObject().GetComponent<engine::ParticleSystem>();
    SegmentsControllerEvents::SegmentFinished.Add(
        this, &SegmentFinishedParticleSystemController::OnSegmentFinished);
}

void SegmentFinishedParticleSystemController::OnSegmentFinished(SegmentView* segment, int /*index*/) {
    if (stored_keys::Has(stored_keys::kDebugNeonCamera)) return;
    if (useSegmentColor && segment) {
        const auto& targets = segment->GetTargetsInSegment();
        engine::ParticleSystem* particles = _particleSystem.Get();
        if (!targets.empty() && particles) {
            // Clamps the index into the list: with 3 targets, 5 becomes 2 and -1 becomes 0. A
            // target without an expected colour leaves the start colour as it was.
            const int pick = std::min(colorIndex, static_cast<int>(targets.size()) - 1);
            if (const ElectroColorConfig* color = targets[std::max(pick, 0)]->expectedColor)
                particles->main.startColor = color->particlesColor;
        }
    }
    // Another finish while a burst is pending replaces the delay, so the two merge into one burst.
    _triggerTimer = engine::Random::Range(_minTriggerTime, _maxTriggerTime);
}

void SegmentFinishedParticleSystemController::OnUpdate() {
    if (_triggerTimer <= 0.0f) return;
    _triggerTimer -= engine::Time::DeltaTime();
    // The crossing to zero or below happens in one update only; later updates stop at the first
    // check, so Play is called once.
    if (_triggerTimer > 0.0f) return;
    if (engine::ParticleSystem* particles = _particleSystem.Get()) particles->Play();
}

const bool SegmentFinishedParticleSystemController::_registered = [] {
    engine::RegisterComponent<SegmentFinishedParticleSystemController>(
        "SegmentFinishedParticleSystemController")
        .Field("colorIndex", &SegmentFinishedParticleSystemController::colorIndex)
        .Field("useSegmentColor", &SegmentFinishedParticleSystemController::useSegmentColor);
    return true;
}();

}  // namespace game
