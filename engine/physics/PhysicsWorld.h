#pragma once
// The World's 3D physics. One PhysicsWorld per World, made on first use by the physics components
// (`world.EnsureSystem<PhysicsWorld>()`), so a bare World in a test simulates like the game's.
//
// Every fixed step it:
//   1. takes in what game code changed since the last step: bodies, colliders and joints added or
//      removed, their fields, and Transforms moved by hand (noticed through Transform::Version(); a
//      moved body or static collider is teleported there);
//   2. moves kinematic bodies to the poses given by MovePosition / MoveRotation (they push and drag
//      what they touch or hold);
//   3. advances the simulation by the fixed step (in a fixed number of equal sub-steps);
//   4. breaks joints loaded beyond their break force or torque;
//   5. writes the pose of every moving body back to its Transform;
//   6. reports triggers: OnTriggerEnter / OnTriggerExit on the components of both objects.
//
// Game code never sees the simulation library: bodies, colliders and joints are components, and
// queries go through this class or the static `Physics` helpers.
#include <limits>
#include <memory>

#include "engine/math/Types.h"
#include "engine/scene/World.h"

namespace engine {

class Collider;
class RigidBody;

// Every layer.
inline constexpr unsigned kAllLayers = 0xffffffffu;

// Whether queries see trigger colliders.
enum class QueryTriggers { Ignore, Collide };

struct RaycastHit {
    Vec3 point{0.0f};
    // The surface normal at the hit point, facing the ray's origin side.
    Vec3 normal{0.0f};
    // From the ray's origin to the hit point.
    float distance = 0.0f;
    Collider* collider = nullptr;
    // The body the collider belongs to; none for a static collider.
    RigidBody* rigidbody = nullptr;
};

namespace physics_detail {
class Impl;
}

class PhysicsWorld final : public System {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    void OnPhysicsStep(float step) override;
    void OnClear() override;

    // The nearest collider on a layer of `layerMask` along the ray, within `maxDistance`. `direction`
    // need not be of unit length. A ray that starts inside a collider does not hit that collider.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, unsigned layerMask,
                 RaycastHit& hit, QueryTriggers triggers = QueryTriggers::Ignore);

    void SetGravity(const Vec3& gravity);
    Vec3 Gravity() const;
    // Each fixed step is simulated as this many equal sub-steps (default 8, whatever is awake): the
    // links of a cable hold together under fast moves far better with small steps; the cost grows
    // with the count.
    void SetSubsteps(int substeps);
    // Constraint solver passes per sub-step (default 10).
    void SetSolverIterations(int iterations);
    int Substeps() const;
    int SolverIterations() const;

    struct Stats {
        int bodies = 0;       // rigid bodies in the simulation
        int awakeBodies = 0;  // of those, the ones not resting
        int colliders = 0;    // enabled colliders taking part
        int joints = 0;       // joints holding
    };
    Stats GetStats() const;

    // For the physics components.
    physics_detail::Impl& GetImpl() { return *_impl; }

private:
    std::unique_ptr<physics_detail::Impl> _impl;
};

}  // namespace engine
