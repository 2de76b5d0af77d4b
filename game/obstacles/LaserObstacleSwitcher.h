#pragma once
// A laser add-on: each time its power input becomes powered, the laser on the same object moves on
// to its next beam. Staying powered or losing power leaves the beam where it is.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class ElectroColorConfig;
class LaserObstacle;
class PoweredObstacleConnector;
class PoweredObstaclesConfig;

class LaserObstacleSwitcher : public engine::Component {
public:
    void OnCreate() override;

    void OnPoweredChanged(bool powered, ElectroColorConfig* color);

private:
    PoweredObstaclesConfig* _config = nullptr;
    engine::Ref<PoweredObstacleConnector> _poweringConnector;
    engine::Ref<LaserObstacle> _laserObstacle;
    bool _wasPowered = false;

    static const bool _registered;
};

}  // namespace game
