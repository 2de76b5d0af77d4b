#pragma once
// A small badge that pulses while some neon set is complete and waits to be claimed.
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class NeonSetConfig;

class NeonSetsReadyToClaimNotification : public engine::Component {
public:
    static constexpr float kScaleAmount = 0.15f;
    static constexpr float kScaleSpeed = 2.5f;

    void OnCreate() override;
    void OnUpdate() override;

    void OnNeonSetReadyToClaim();
    void OnNeonSetClaimed(NeonSetConfig* neonSet);

private:
    engine::GameObject* _gameObjectCached = nullptr;
    engine::Transform* _transformCached = nullptr;
    const float _scaleAmount = kScaleAmount;
    const float _scaleSpeed = kScaleSpeed;

    static const bool _registered;
};

}  // namespace game
