#pragma once
// A particle system: sparks and bursts simulated on the CPU every frame and drawn by the front end as
// camera-facing billboards with the renderer's first material ("Particle" shader by default).
// Headless runs simulate the same way, so the count of live particles can be checked in tests.
//
//   { "type": "ParticleSystem", "main": { "startColor": "#40C0FF", "startLifetime": 0.5 },
//     "emission": { "burstCount": 24 }, "shape": { "radius": 0.05, "coneAngle": 60 } }
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Types.h"
#include "engine/render/Renderer.h"

namespace engine {

// The system's main settings.
struct ParticleMainModule {
    float duration = 1.0f;  // seconds of emission per cycle
    bool loop = false;
    float startLifetime = 0.6f;
    float startSpeed = 2.0f;
    float startSize = 0.08f;
    Color startColor = Color::White();
    float gravityModifier = 0.5f;  // times 9.81 downwards
    int maxParticles = 256;
    bool playOnAwake = false;
};

struct ParticleEmissionModule {
    float rateOverTime = 0.0f;  // particles per second during the cycle
    int burstCount = 24;        // particles at the start of each cycle
};

// Particles leave a sphere of `radius` around the object, inside a cone of `coneAngle` degrees (half
// angle) about the object's up axis; 180 sends them every way.
struct ParticleShapeModule {
    float radius = 0.05f;
    float coneAngle = 180.0f;
};

struct Particle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    Color color = Color::White();
    float size = 0.1f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Renderer {
public:
    ParticleMainModule main;
    ParticleEmissionModule emission;
    ParticleShapeModule shape;

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

    // Starts a cycle (from the beginning when already playing).
    void Play();
    // Stops emitting; live particles fade out on their own.
    void Stop();
    // Removes every live particle.
    void Clear();
    // Emitting, or particles still alive.
    bool IsPlaying() const { return _emitting || !_particles.empty(); }
    bool IsEmitting() const { return _emitting; }
    void Emit(int count);
    // Advances the simulation by `seconds` (called every frame with the frame step).
    void Simulate(float seconds);

    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }

private:
    std::vector<Particle> _particles;
    bool _emitting = false;
    float _cycleTime = 0.0f;
    float _emitCarry = 0.0f;
    RandomStream _random;
};

}  // namespace engine
