#pragma once
// One beam of a laser obstacle: a trigger box that grows along its local Z to `sizeOn` while on and
// shrinks to `sizeOff` while off. It reports every collider that enters or leaves it, remembers the
// ones inside, and shows sparks where it meets them.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class BoxCollider;
class Collider;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class LaserObstaclesConfig;

class LaserBeam : public engine::Component {
public:
    engine::Event<engine::Collider*> CollisionStarted;
    engine::Event<engine::Collider*> CollisionEnded;

    float sizeOff = 0.0f;  // length scale while off
    float sizeOn = 3.0f;   // length scale while on

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void TurnOn();
    void TurnOff();

    bool IsTurnedOn() const { return _turnedOn; }
    const std::vector<engine::Collider*>& GetCachedColliders() const { return _cachedColliders; }
    engine::ParticleSystem* GetLaserParticles() const { return _laserParticles.Get(); }

private:
    void HandleLaserParticles();

    LaserObstaclesConfig* _config = nullptr;
    engine::Ref<engine::BoxCollider> _boxCollider;
    // What is inside, dropped at its exit: physics reports one for a collider switched off or destroyed.
    std::vector<engine::Collider*> _cachedColliders;
    std::vector<engine::Transform*> _cachedTransforms;  // the transforms of those colliders
    bool _turnedOn = false;
    float _scaleSpeed = 15.0f;
    engine::Ref<engine::ParticleSystem> _laserParticles;
    engine::Ref<engine::Transform> _laserParticlesTransform;

    static const bool _registered;
};

}  // namespace game
