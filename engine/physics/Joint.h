#pragma once
// Joints hold the RigidBody on their own object to `connectedBody` (or, when that is none, to the
// point in the world where the body is). They take hold at the next physics step, in the pose the two
// bodies have then, so the usual way is:
//
//     auto* joint = body->GetGameObject().AddComponent<engine::FixedJoint>();
//     joint->connectedBody = otherBody;
//
// A joint loaded beyond breakForce (newtons) or breakTorque (newton metres) breaks: it lets go at
// once, raises Broken, and is destroyed like engine::Destroy(joint) would, so a Ref<FixedJoint> to it is
// empty from the next frame on. engine::Destroy(joint) also lets go at the next physics step and
// removes the component at the end of the frame. Exists() tells both cases apart from a holding joint.
#include <limits>

#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct JointSlot;
class Impl;
}  // namespace physics_detail

class Joint : public Component {
public:
    Ref<RigidBody> connectedBody;  // another object's body, which may go first
    // The defaults never break.
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();
    // Whether the two joined bodies still collide with each other.
    bool enableCollision = false;

    // Raised in the physics step in which the joint breaks under load.
    Event<Joint*> Broken;

    ~Joint() override;

    void OnEnable() override;
    void OnDisable() override;

    // False once the joint has broken or its destruction has been asked for.
    bool Exists() const { return !_broken && !IsDestroying(); }
    bool IsBroken() const { return _broken; }
    // Holding the bodies right now (both present and simulated).
    bool IsHolding() const;
    // The force and torque (about the anchor) the joint applied to its own body in the last step.
    Vec3 CurrentForce() const;
    Vec3 CurrentTorque() const;

private:
    friend class physics_detail::Impl;
    PhysicsWorld* _physics = nullptr;            // a system of the world, which outlives its objects
    physics_detail::JointSlot* _slot = nullptr;  // its own entry, cleared when it leaves the simulation
    bool _broken = false;
};

// Locks the two bodies in the pose they have relative to each other when it takes hold.
class FixedJoint final : public Joint {
public:
    FixedJoint() = default;
    explicit FixedJoint(RigidBody* connected) { connectedBody = connected; }
};

// A ball joint with limits, for the links of a cable: the bodies stay together at the anchor and may
// turn about it within a cone of swingLimit degrees around the axis and twist about the axis by up
// to twistLimit degrees, measured from the pose they have when it takes hold.
class ChainJoint final : public Joint {
public:
    // In this body's local space.
    Vec3 anchor{0.0f};
    // In the connected body's local space (in the world when there is none); worked out from the
    // anchor when the joint takes hold while autoConfigureConnectedAnchor is set.
    Vec3 connectedAnchor{0.0f};
    bool autoConfigureConnectedAnchor = true;
    // The twist axis, in this body's local space: the direction the chain runs.
    Vec3 axis{0.0f, 0.0f, 1.0f};
    float swingLimit = 45.0f;
    float twistLimit = 20.0f;
};

}  // namespace engine
