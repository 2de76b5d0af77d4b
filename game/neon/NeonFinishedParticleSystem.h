#pragma once
// Bursts of sparks in one of the sign's colours, again and again after a won stage, for as long as the
// sign stands.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class ParticleSystem;
struct ParticleMainModule;
}  // namespace engine

namespace game {

class NeonView;
class NeonsConfig;

class NeonFinishedParticleSystem : public engine::Component {
public:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void OnStageFinished(int stageId, bool success);

    float FireTimer() const { return _fireTimer; }
    engine::ParticleSystem* GetParticleSystem() const { return _particleSystem.Get(); }

private:
    NeonsConfig* _config = nullptr;
    engine::Ref<engine::ParticleSystem> _particleSystem;
    engine::ParticleMainModule* _mainModule = nullptr;
    engine::Ref<NeonView> _parentNeon;
    float _fireTimer = -1.0f;

    static const bool _registered;
};

}  // namespace game
