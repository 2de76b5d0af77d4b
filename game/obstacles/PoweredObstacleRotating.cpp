/*
 * Spins a part by a small local turn each frame, at a speed that eases towards a goal set by the
 * power state. The connector beneath only flips the flag through OnPoweredChanged; OnUpdate does
 * the turning and then the easing. OnCreate keeps the part's rotation so that ResetObject can
 * bring it back.
 */
#include "game/obstacles/PoweredObstacleRotating.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/config/PoweredObstaclesConfig.h"
#include "game/obstacles/PoweredObstacleConnector.h"

namespace game {

void PoweredObstacleRotating::OnCreate() {
    _poweringConnector = GetGameObject().GetComponentInChildren<PoweredObstacleConnector>(true);
    if (PoweredObstacleConnector* connector = _poweringConnector.Get())
        connector->PoweredChanged.Add(this, &PoweredObstacleRotating::OnPoweredChanged);
    else
        engine::Log::Error("PoweredObstacleRotating " + GetGameObject().Path() +
                           " has no PoweredObstacleConnector beneath it");
    // Taken before the first turn, since ResetObject restores exactly this value. Without a part,
    // OnUpdate and ResetObject skip the rotation.
    if (rotatingTransform)
        _startingRotation = rotatingTransform->LocalRotation();
    else
        engine::Log::Error("PoweredObstacleRotating " + GetGameObject().Path() + " has no rotatingTransform");
}

void PoweredObstacleRotating::ResetObject() {
    if (rotatingTransform) rotatingTransform->SetLocalRotation(_startingRotation);
    // Power stays off after a reset until the connector reports again or TogglePower is called.
    _isPowered = false;
    _currentRotateSpeed = 0.0f;
}

void PoweredObstacleRotating::OnUpdate() {
    // Without a part or a config the speed is not eased either, so it holds its last value.
    if (!rotatingTransform || !_config) return;
    // The turn uses the speed left by the previous frame, so a power change shows one frame later.
    // The speed is in degrees per second: 90 at dt 0.02 turns the part by 1.8 degrees.
    const float dt = engine::Time::DeltaTime();
    // About the part's own up axis: a local turn applied after its rotation.
    rotatingTransform->SetLocalRotation(
        rotatingTransform->LocalRotation() *
        glm::angleAxis(glm::radians(_currentRotateSpeed * dt), engine::Vec3(0, 1, 0)));
    // The multiplier scales the goal, not the stored speed: applied to the speed every frame it would
    // compound (1.5 runs away to infinity within a second, 0.5 stalls).
    const float goal = _isPowered ? _config->rotateSpeed * speedMultiplier : 0.0f;
    // Capped at 1 so that a long frame reaches the goal at most: a gain of 4 at dt 0.5 would give
    // 2 and throw the speed past it.
    const float factor = std::clamp(dt * _config->rotateSpeedGain, 0.0f, 1.0f);
    // With the power off the goal is 0, so this same step winds the part down.
    _currentRotateSpeed += (goal - _currentRotateSpeed) * factor;
}

const bool PoweredObstacleRotating::_registered = [] {
    engine::RegisterComponent<PoweredObstacleRotating>("PoweredObstacleRotating")
        .Field("rotatingTransform", &PoweredObstacleRotating::rotatingTransform)
        .FieldAbove("speedMultiplier", &PoweredObstacleRotating::speedMultiplier, 0.0f)
        .Inject(&PoweredObstacleRotating::_config, "_config");
    return true;
}();

}  // namespace game
