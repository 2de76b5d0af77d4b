#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
// Particles draw their own random numbers so that effects never shift the game's random sequence.
unsigned NextSeed() {
    static unsigned seed = 12345u;
    seed = seed * 1664525u + 1013904223u;
    return seed | 1u;
}
}  // namespace

void ParticleSystem::OnCreate() {
    Renderer::OnCreate();
    _random.Seed(NextSeed());
    if (MaterialCount() == 0) SetSharedMaterial(std::make_shared<Material>("Particle"));
}

void ParticleSystem::OnStart() {
    if (main.playOnAwake) Play();
}

void ParticleSystem::OnUpdate() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::OnDisable() {
    _emitting = false;
    _particles.clear();
}

void ParticleSystem::Play() {
    _emitting = true;
    _cycleTime = 0.0f;
    _emitCarry = 0.0f;
    Emit(emission.burstCount);
}

void ParticleSystem::Stop() {
    _emitting = false;
}

void ParticleSystem::Clear() {
    _particles.clear();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    const Transform& t = GetTransform();
    const float cosCone = std::cos(glm::radians(std::clamp(shape.coneAngle, 0.0f, 180.0f)));
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < std::max(main.maxParticles, 0); ++i) {
        // A direction inside the cone about local up, uniform over the spherical cap.
        const float z = 1.0f - _random.Value() * (1.0f - cosCone);
        const float phi = _random.Value() * 6.2831853f;
        const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const Vec3 local(s * std::cos(phi), z, s * std::sin(phi));
        const Vec3 dir = t.TransformDirection(local);
        Particle p;
        p.position = t.Position() + dir * (shape.radius * _random.Value());
        p.velocity = dir * main.startSpeed * (0.6f + 0.4f * _random.Value());
        p.color = main.startColor;
        p.size = main.startSize;
        p.lifetime = std::max(main.startLifetime * (0.7f + 0.3f * _random.Value()), 1e-3f);
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f) return;
    const Vec3 gravity(0.0f, -9.81f * main.gravityModifier, 0.0f);
    for (Particle& p : _particles) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_emitting) return;
    _cycleTime += seconds;
    if (emission.rateOverTime > 0.0f) {
        _emitCarry += emission.rateOverTime * seconds;
        const int whole = static_cast<int>(_emitCarry);
        _emitCarry -= static_cast<float>(whole);
        Emit(whole);
    }
    if (_cycleTime >= main.duration) {
        if (main.loop) {
            _cycleTime -= main.duration;
            Emit(emission.burstCount);
        } else {
            _emitting = false;
        }
    }
}

static const auto mainRegistration = RegisterRecord<ParticleMainModule>("ParticleMainModule")
                                         .Field("duration", &ParticleMainModule::duration)
                                         .Field("loop", &ParticleMainModule::loop)
                                         .Field("startLifetime", &ParticleMainModule::startLifetime)
                                         .Field("startSpeed", &ParticleMainModule::startSpeed)
                                         .Field("startSize", &ParticleMainModule::startSize)
                                         .Field("startColor", &ParticleMainModule::startColor)
                                         .Field("gravityModifier", &ParticleMainModule::gravityModifier)
                                         .Field("maxParticles", &ParticleMainModule::maxParticles)
                                         .Field("playOnAwake", &ParticleMainModule::playOnAwake);

static const auto emissionRegistration = RegisterRecord<ParticleEmissionModule>("ParticleEmissionModule")
                                             .Field("rateOverTime", &ParticleEmissionModule::rateOverTime)
                                             .Field("burstCount", &ParticleEmissionModule::burstCount);

static const auto shapeRegistration = RegisterRecord<ParticleShapeModule>("ParticleShapeModule")
                                          .Field("radius", &ParticleShapeModule::radius)
                                          .Field("coneAngle", &ParticleShapeModule::coneAngle);

static const auto registration = RegisterComponent<ParticleSystem>("ParticleSystem")
                                     .Extends<Renderer>()
                                     .Field("main", &ParticleSystem::main)
                                     .Field("emission", &ParticleSystem::emission)
                                     .Field("shape", &ParticleSystem::shape);

}  // namespace engine
