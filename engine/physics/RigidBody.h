#pragma once
// A simulated body. Its colliders are the enabled colliders on its object and below it (down to the
// next RigidBody); a body without colliders still falls but touches nothing.
//
// The fields are read at every physics step, so game code switches them directly:
//     body->useGravity = false;
//     body->isKinematic = true;   // now moved by MovePosition / MoveRotation only
// Moving the object's Transform by hand teleports the body there at the next step (velocity kept).
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodySlot;
class Impl;
}  // namespace physics_detail

enum class ForceMode {
    Force,           // mass × distance / s², over the next step
    Acceleration,    // distance / s², over the next step, whatever the mass
    Impulse,         // mass × distance / s, at once
    VelocityChange,  // distance / s, at once, whatever the mass
};

class RigidBody final : public Component {
public:
    float mass = 1.0f;
    // Linear drag: the share of velocity lost per second (0 = none).
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    // Kinematic bodies are not moved by forces or joints; they move where they are told and push
    // dynamic bodies out of the way.
    bool isKinematic = false;

    RigidBody() = default;
    ~RigidBody() override;

    void OnEnable() override;
    void OnDisable() override;

    // The body's pose is its object's pose.
    Vec3 Position() const;
    Quat Rotation() const;
    // Teleport: the object is placed there at once and the body follows at the next step.
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    // For kinematic bodies: travel to this pose during the next physics step, carrying what they
    // hold or push. A dynamic body is teleported instead.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);

    Vec3 Velocity() const;
    void SetVelocity(const Vec3& velocity);
    // Radians per second about each world axis.
    Vec3 AngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);

    // A resting body sleeps until something touches, pulls or moves it.
    bool IsSleeping() const;
    void WakeUp();
    // In the simulation now (enabled, on an active object, in a World that simulates).
    bool IsSimulated() const { return _slot != nullptr; }

private:
    friend class physics_detail::Impl;
    PhysicsWorld* _physics = nullptr;           // a system of the world, which outlives its objects
    physics_detail::BodySlot* _slot = nullptr;  // its own entry, cleared when it leaves the simulation
    // Kept while the body is out of the simulation.
    Vec3 _velocity{0.0f};
    Vec3 _angularVelocity{0.0f};
};

}  // namespace engine
