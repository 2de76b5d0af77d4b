/*
 * Turns one powered flag into two effects, a switched beam and a moving wall. Connector reports
 * and stage ends both go through TogglePower, which acts on the laser at once and stores the flag.
 * OnUpdate then moves the wall a little each frame towards the state the flag asks for.
 */
#include "game/obstacles/LaserObstacleBlocker.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/config/PoweredObstaclesConfig.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/obstacles/LaserObstacle.h"
#include "game/obstacles/PoweredObstacleConnector.h"

namespace game {

void LaserObstacleBlocker::OnCreate() {
    _poweringConnector = GetGameObject().GetComponentInChildren<PoweredObstacleConnector>(true);
    _laserObstacle = GetGameObject().GetComponent<LaserObstacle>();
    if (!_laserObstacle)
        engine::Log::Error("LaserObstacleBlocker " + GetGameObject().Path() +
                           " has no LaserObstacle on its object");
    if (!wallTransform)
        engine::Log::Error("LaserObstacleBlocker " + GetGameObject().Path() + " has no wallTransform");
    if (PoweredObstacleConnector* connector = _poweringConnector.Get())
        connector->PoweredChanged.Add(this, &LaserObstacleBlocker::OnPoweredChanged);
    else
        engine::Log::Error("LaserObstacleBlocker " + GetGameObject().Path() +
                           " has no PoweredObstacleConnector beneath it");
    StagesControllerEvents::StageFinished.Add(this, &LaserObstacleBlocker::OnStageFinished);
}

// Power works in reverse here: powered puts the beam out, and unpowered asks for it back, which
// LaserObstacle refuses after a cut. The flag is stored even without a laser, so the wall still
// moves.
void LaserObstacleBlocker::TogglePower(bool isPowered) {
    if (_laserObstacle) {
        if (isPowered)
            _laserObstacle->LockBeam();
        else
            _laserObstacle->UnlockBeam();
    }
    _isPowered = isPowered;
}

void LaserObstacleBlocker::OnPoweredChanged(bool powered, ElectroColorConfig*) {
    TogglePower(powered);
}

void LaserObstacleBlocker::OnStageFinished(int, bool) {
    TogglePower(true);
}

void LaserObstacleBlocker::OnUpdate() {
    if (!wallTransform) return;
    const float step = engine::Time::DeltaTime() * _showSpeed;
    // At 10 per second a frame of 0.02 s moves the wall by 0.2, so from 0.05 it passes 0.25, 0.45,
    // 0.65 and 0.85 and is clamped to 1 on the fifth frame.
    const float y = wallTransform->LocalScale().y + (_isPowered ? step : -step);
    wallTransform->SetLocalScale({1.0f, std::clamp(y, _hiddenWallSize, 1.0f), 1.0f});
}

const bool LaserObstacleBlocker::_registered = [] {
    engine::RegisterComponent<LaserObstacleBlocker>("LaserObstacleBlocker")
        .Field("wallTransform", &LaserObstacleBlocker::wallTransform)
        .Inject(&LaserObstacleBlocker::_config, "_config");
    return true;
}();

}  // namespace game
