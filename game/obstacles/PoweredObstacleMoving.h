#pragma once
// A sliding machine: while powered, its moving part slides back and forth along its parent's local X
// between 0 and `moveDistance`, on a sine of a running phase. The phase speed follows its goal
// smoothly, so the part glides to a stop when the power goes and resumes from there.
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

class PoweredObstacleMoving : public engine::Component, public IResetable {
public:
    engine::Ref<engine::Transform> movingTransform;
    float moveDistance = 0.5f;
    float speedMultiplier = 1.0f;

    void OnCreate() override;
    void OnUpdate() override;

    void TogglePower(bool isPowered) { _isPowered = isPowered; }
    void OnPoweredChanged(bool powered, ElectroColorConfig* /*color*/) { TogglePower(powered); }
    void ResetObject() override;

    bool IsPowered() const { return _isPowered; }
    float GetCurrentMoveSpeed() const { return _currentMoveSpeed; }
    float GetCurrentMoveTimer() const { return _currentMoveTimer; }
    float GetStartingMoveTimer() const { return _startingMoveTimer; }

private:
    PoweredObstaclesConfig* _config = nullptr;
    engine::Ref<PoweredObstacleConnector> _poweringConnector;
    const float _startingDistance = 0.05f;
    bool _isPowered = false;
    float _currentMoveSpeed = 0.0f;
    float _currentMoveTimer = 0.0f;
    float _startingMoveTimer = 0.0f;

    static const bool _registered;
};

}  // namespace game
