#pragma once
// A burst of particles shortly after a segment is finished, optionally in the colour of one of the
// segment's targets. The short random delay keeps several bursts from firing in lockstep.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class SegmentView;

class SegmentFinishedParticleSystemController : public engine::Component {
public:
    int colorIndex = 0;
    bool useSegmentColor = false;

    void OnCreate() override;
    void OnUpdate() override;

    void OnSegmentFinished(SegmentView* segment, int index);

    bool IsTriggerPending() const { return _triggerTimer > 0.0f; }

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
    float _triggerTimer = 0.0f;
    const float _minTriggerTime = 0.1f;
    const float _maxTriggerTime = 0.3f;

    static const bool _registered;
};

}  // namespace game
