#include "game/obstacles/LaserObstacleSwitcher.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/config/PoweredObstaclesConfig.h"
#include "game/obstacles/LaserObstacle.h"
#include "game/obstacles/PoweredObstacleConnector.h"

namespace game {

void LaserObstacleSwitcher::OnCreate() {
    _poweringConnector = GetGameObject().GetComponentInChildren<PoweredObstacleConnector>(true);
    _laserObstacle = GetGameObject().GetComponent<LaserObstacle>();
    if (!_laserObstacle)
        engine::Log::Error("LaserObstacleSwitcher " + GetGameObject().Path() +
                           " has no LaserObstacle on its object");
    if (PoweredObstacleConnector* connector = _poweringConnector.Get())
        connector->PoweredChanged.Add(this, &LaserObstacleSwitcher::OnPoweredChanged);
    else
        engine::Log::Error("LaserObstacleSwitcher " + GetGameObject().Path() +
                           " has no PoweredObstacleConnector beneath it");
}

void LaserObstacleSwitcher::OnPoweredChanged(bool powered, ElectroColorConfig*) {
    // The input reports after every colour pass of the segment, also while it stays powered: only the
    // step from unpowered to powered moves the beam, or plugging any other cable would move it too.
    const bool becamePowered = powered && !_wasPowered;
    _wasPowered = powered;
    if (becamePowered && _laserObstacle) _laserObstacle->SwitchBeam();
}

const bool LaserObstacleSwitcher::_registered = [] {
    engine::RegisterComponent<LaserObstacleSwitcher>("LaserObstacleSwitcher")
        .Inject(&LaserObstacleSwitcher::_config, "_config");
    return true;
}();

}  // namespace game
