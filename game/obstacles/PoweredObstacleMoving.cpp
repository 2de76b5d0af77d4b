/*
 * Slides a part along X by feeding a running phase through a sine. Power reports from the
 * connector beneath only flip a flag; OnUpdate turns that flag into a speed goal, eases the speed
 * towards it and adds the speed to the phase. The position depends on the phase alone, so changing
 * the phase is enough to move the part.
 */
#include "game/obstacles/PoweredObstacleMoving.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/config/PoweredObstaclesConfig.h"
#include "game/obstacles/PoweredObstacleConnector.h"

namespace game {

void PoweredObstacleMoving::OnCreate() {
    _poweringConnector = GetGameObject().GetComponentInChildren<PoweredObstacleConnector>(true);
    if (PoweredObstacleConnector* connector = _poweringConnector.Get())
        connector->PoweredChanged.Add(this, &PoweredObstacleMoving::OnPoweredChanged);
    else
        engine::Log::Error("PoweredObstacleMoving " + GetGameObject().Path() +
                           " has no PoweredObstacleConnector beneath it");
    if (!movingTransform) {
        engine::Log::Error("PoweredObstacleMoving " + GetGameObject().Path() + " has no movingTransform");
        return;
    }
    // The phase starts where the part was placed, so a board lays out exactly as it was authored.
    const float x = movingTransform->LocalPosition().x - _startingDistance;
    // A zero moveDistance would divide by zero, so the fraction is then 0. The clamp keeps it
    // within 0 to 1, which puts the starting phase between -1 and about 2.14.
    const float f = moveDistance != 0.0f ? std::clamp(x / moveDistance, 0.0f, 1.0f) : 0.0f;
    _startingMoveTimer = f * static_cast<float>(M_PI) - 1.0f;
    _currentMoveTimer = _startingMoveTimer;
}

// The transform is not touched here; the next OnUpdate places the part from the restored phase.
// Speed must be cleared too, or the part would go on gliding after the reset.
void PoweredObstacleMoving::ResetObject() {
    _isPowered = false;
    _currentMoveTimer = _startingMoveTimer;
    _currentMoveSpeed = 0.0f;
}

void PoweredObstacleMoving::OnUpdate() {
    if (!movingTransform || !_config) return;
    const float dt = engine::Time::DeltaTime();
    // The sine is shifted from -1..1 to 0..1 before scaling: with moveDistance 0.5, phase 0 gives
    // 0.25 and phase pi/2 gives 0.5. Local Y and Z are written as 0 every frame.
    movingTransform->SetLocalPosition(engine::Vec3(1, 0, 0) * (std::sin(_currentMoveTimer) * 0.5f + 0.5f) *
                                      moveDistance);
    const float goal = _isPowered ? _config->moveSpeed : 0.0f;
    // Each frame closes a share of the gap to the goal: a gain of 5 at dt 0.1 closes half of it.
    // The cap at 1 makes a long frame land on the goal instead of overshooting.
    _currentMoveSpeed += (goal - _currentMoveSpeed) * std::clamp(dt * _config->moveGainSpeed, 0.0f, 1.0f);
    _currentMoveTimer += dt * _currentMoveSpeed * speedMultiplier;
}

const bool PoweredObstacleMoving::_registered = [] {
    engine::RegisterComponent<PoweredObstacleMoving>("PoweredObstacleMoving")
        .Field("movingTransform", &PoweredObstacleMoving::movingTransform)
        .Field("moveDistance", &PoweredObstacleMoving::moveDistance)
        .FieldAbove("speedMultiplier", &PoweredObstacleMoving::speedMultiplier, 0.0f)
        .Inject(&PoweredObstacleMoving::_config, "_config");
    return true;
}();

}  // namespace game
