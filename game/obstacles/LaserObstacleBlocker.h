#pragma once
// A laser add-on: while its power input is powered a wall rises in front of the laser on the same
// object and its beam is off. At the end of every stage it is powered, so the beam never outlives
// the stage.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Transform;
}

namespace game {

class ElectroColorConfig;
class LaserObstacle;
class PoweredObstacleConnector;
class PoweredObstaclesConfig;

class LaserObstacleBlocker : public engine::Component {
public:
    engine::Ref<engine::Transform> wallTransform;

    void OnCreate() override;
    void OnUpdate() override;

    void TogglePower(bool isPowered);
    void OnPoweredChanged(bool powered, ElectroColorConfig* color);
    void OnStageFinished(int stageId, bool success);

    bool IsPowered() const { return _isPowered; }
    static constexpr float kShowSpeed = 10.0f;
    static constexpr float kHiddenWallSize = 0.05f;

private:
    PoweredObstaclesConfig* _config = nullptr;
    engine::Ref<PoweredObstacleConnector> _poweringConnector;
    engine::Ref<LaserObstacle> _laserObstacle;
    bool _isPowered = false;
    const float _showSpeed = kShowSpeed;
    const float _hiddenWallSize = kHiddenWallSize;

    static const bool _registered;
};

}  // namespace game
