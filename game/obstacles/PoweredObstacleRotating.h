#pragma once
// A turning machine: while powered, its turning part spins about its own up axis; the speed follows
// its goal smoothly, so it spins up and winds down instead of switching at once.
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/IResetable.h"

namespace engine {
class Transform;
}

namespace game {

class ElectroColorConfig;
class PoweredObstacleConnector;
class PoweredObstaclesConfig;

class PoweredObstacleRotating : public engine::Component, public IResetable {
public:
    engine::Ref<engine::Transform> rotatingTransform;
    float speedMultiplier = 1.0f;

    void OnCreate() override;
    void OnUpdate() override;

    void TogglePower(bool isPowered) { _isPowered = isPowered; }
    void OnPoweredChanged(bool powered, ElectroColorConfig* /*color*/) { TogglePower(powered); }
    void ResetObject() override;

    bool IsPowered() const { return _isPowered; }
    float GetCurrentRotateSpeed() const { return _currentRotateSpeed; }

private:
    PoweredObstaclesConfig* _config = nullptr;
    engine::Ref<PoweredObstacleConnector> _poweringConnector;
    bool _isPowered = false;
    float _currentRotateSpeed = 0.0f;
    engine::Quat _startingRotation{1.0f, 0.0f, 0.0f, 0.0f};

    static const bool _registered;
};

}  // namespace game
