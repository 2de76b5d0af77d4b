#include "game/obstacles/LaserBeam.h"

#include <algorithm>

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "game/config/LaserObstaclesConfig.h"

namespace game {

void LaserBeam::OnCreate() {
    _boxCollider = GetGameObject().GetComponent<engine::BoxCollider>();
    if (!_boxCollider) engine::Log::Error("LaserBeam " + GetGameObject().Path() + " has no BoxCollider");
}

void LaserBeam::OnStart() {
    // The sparks are made once, on the beam itself, so they follow it wherever the obstacle moves.
    if (!_config || _config->laserIntersectionParticles.Empty()) return;
    engine::GameObject* sparks =
        engine::Instantiate(_config->laserIntersectionParticles.path, &GetTransform());
    if (!sparks) return;
    _laserParticlesTransform = &sparks->GetTransform();
    _laserParticles = sparks->GetComponentInChildren<engine::ParticleSystem>(true);
    if (engine::ParticleSystem* particles = _laserParticles.Get()) particles->Stop();
}

void LaserBeam::TurnOn() {
    _turnedOn = true;
    if (_boxCollider) _boxCollider->SetEnabled(true);
}

void LaserBeam::TurnOff() {
    _turnedOn = false;
    // Switching the trigger off reports exits of its own; the lists are emptied first so that those
    // do not announce the colliders a second time.
    const std::vector<engine::Collider*> inside = std::move(_cachedColliders);
    _cachedColliders.clear();
    _cachedTransforms.clear();
    if (_boxCollider) _boxCollider->SetEnabled(false);
    for (engine::Collider* collider : inside) CollisionEnded.Raise(collider);
}

void LaserBeam::OnTriggerEnter(engine::Collider& other) {
    CollisionStarted.Raise(&other);
    _cachedColliders.push_back(&other);
    _cachedTransforms.push_back(&other.GetTransform());
}

void LaserBeam::OnTriggerExit(engine::Collider& other) {
    const auto it = std::find(_cachedColliders.begin(), _cachedColliders.end(), &other);
    // An exit reported by the trigger being switched off was already announced by TurnOff.
    if (it == _cachedColliders.end()) return;
    _cachedTransforms.erase(_cachedTransforms.begin() + (it - _cachedColliders.begin()));
    _cachedColliders.erase(it);
    CollisionEnded.Raise(&other);
}

void LaserBeam::OnUpdate() {
    engine::Transform& transform = GetTransform();
    const float goal = _turnedOn ? sizeOn : sizeOff;
    const float step = engine::Time::DeltaTime() * _scaleSpeed;
    float z = transform.LocalScale().z;
    z = z < goal ? std::min(z + step, goal) : std::max(z - step, goal);
    transform.SetLocalScale(
        {1.0f, 1.0f, std::clamp(z, std::min(sizeOff, sizeOn), std::max(sizeOff, sizeOn))});
    HandleLaserParticles();
}

void LaserBeam::HandleLaserParticles() {
    engine::ParticleSystem* particles = _laserParticles.Get();
    if (!particles) return;
    if (_cachedTransforms.empty()) {
        if (particles->IsEmitting()) particles->Stop();
        return;
    }
    // A beam squashed to nothing cannot place a child in the world.
    if (GetTransform().LocalScale().z <= 1e-4f) return;
    engine::Vec3 sum(0.0f);
    for (const engine::Transform* t : _cachedTransforms) sum += t->Position();
    _laserParticlesTransform->SetPosition(sum / static_cast<float>(_cachedTransforms.size()));
    // Play restarts the cycle: only a system that has stopped is started again.
    if (!particles->IsEmitting()) particles->Play();
}

const bool LaserBeam::_registered = [] {
    engine::RegisterComponent<LaserBeam>("LaserBeam")
        .Field("sizeOff", &LaserBeam::sizeOff)
        .Field("sizeOn", &LaserBeam::sizeOn)
        .Inject(&LaserBeam::_config, "_config");
    return true;
}();

}  // namespace game
