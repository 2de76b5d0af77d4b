#pragma once
// Sits on (or below) every target and throws a coin when the target pays out: after the asked delay a
// copy of the gold configuration's coin is made at this object's position plus the configured offset,
// unrotated, as a child of this object. One coin is pending at most; asking again replaces the delay.
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class GoldConfig;

class GoldSpawner : public engine::Component {
public:
    void OnCreate() override;
    void OnUpdate() override;

    void SpawnCoin(float delay);

    bool IsScheduled() const { return _scheduled; }
    float GetDelayTimer() const { return _delayTimer; }

private:
    void CreateCoin();

    GoldConfig* _config = nullptr;
    engine::Transform* _transformCached = nullptr;
    float _delayTimer = 0.0f;
    bool _scheduled = false;

    static const bool _registered;
};

}  // namespace game
