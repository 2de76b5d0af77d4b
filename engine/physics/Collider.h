#pragma once
// Collision volumes. A collider belongs to the nearest RigidBody on its object or above it; with none
// it is static (it still moves when its Transform is moved). Several colliders of one body make one
// compound volume. The layer and tag are the object's. Switching a collider off (SetEnabled(false),
// or its object inactive) takes it out of the simulation at once.
//
// A trigger collider (isTrigger) stops nothing: it tells the components of both objects when another
// collider enters or leaves it, once per collider (OnTriggerEnter / OnTriggerExit, in the physics
// step). A collider that is switched off or destroyed while inside gets its exit at that moment.
// Triggers only hear about pairs where at least one side belongs to a RigidBody, on layers that collide.
// The calls go to the collider's own object and, when the collider sits below its body, to the body's
// object too.
//
// Sizes are in the object's local units: they follow the Transform's scale.
#include "engine/math/Types.h"
#include "engine/scene/Component.h"

namespace engine {

class PhysicsWorld;
class RigidBody;
namespace physics_detail {
struct ColliderSlot;
class Impl;

enum class ShapeKind { Sphere, Box, Capsule };
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Sphere;
    Vec3 size{0.0f};  // sphere: radius in x; box: full size; capsule: radius in x, height in y
    int axis = 1;     // capsule: 0 = X, 1 = Y, 2 = Z
};
}  // namespace physics_detail

class Collider : public Component {
public:
    bool isTrigger = false;
    // Offset of the volume from the object's origin, in its local space.
    Vec3 center{0.0f};

    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;

    // The body this collider moves with (on its object or above it), or none when static.
    RigidBody* AttachedRigidBody() const;

    virtual physics_detail::ShapeDesc Describe() const = 0;

private:
    friend class physics_detail::Impl;
    PhysicsWorld* _physics = nullptr;               // a system of the world, which outlives its objects
    physics_detail::ColliderSlot* _slot = nullptr;  // its own entry, cleared when it leaves the simulation
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    physics_detail::ShapeDesc Describe() const override;
};

class BoxCollider final : public Collider {
public:
    Vec3 size{1.0f};
    physics_detail::ShapeDesc Describe() const override;
};

enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };

class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f;
    // End to end, caps included.
    float height = 2.0f;
    CapsuleDirection direction = CapsuleDirection::Y;
    physics_detail::ShapeDesc Describe() const override;
};

}  // namespace engine
