/*
 * Ties colliders to the World's physics system: enabling adds one, disabling removes it and
 * destruction makes physics forget it. Each shape describes itself as a kind, a vector of
 * dimensions and an axis number. The registrations at the end expose the fields to content by
 * name.
 */
#include "engine/physics/Collider.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider::~Collider() {
    // A collider that was never enabled has no physics system to tell.
    if (_physics) _physics->GetImpl().ForgetCollider(*this);
}

void Collider::OnEnable() {
    // Fetched on the first enable and kept through disabling, so later enables and the destructor
    // reach the same system.
    if (!_physics) _physics = &GetWorld().EnsureSystem<PhysicsWorld>();
    _physics->GetImpl().AddCollider(*this);
}

void Collider::OnDisable() {
    if (_physics) _physics->GetImpl().RemoveCollider(*this);
}

RigidBody* Collider::AttachedRigidBody() const {
    // Starts at the collider's own object and climbs, so the nearest body wins; null means no body
    // up to the root.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (RigidBody* body = t->GetGameObject().GetComponent<RigidBody>()) return body;
    return nullptr;
}

physics_detail::ShapeDesc SphereCollider::Describe() const {
    return {physics_detail::ShapeKind::Sphere, Vec3(radius, 0.0f, 0.0f), 1};
}

physics_detail::ShapeDesc BoxCollider::Describe() const {
    return {physics_detail::ShapeKind::Box, size, 1};
}

physics_detail::ShapeDesc CapsuleCollider::Describe() const {
    // Radius travels in x and height in y; the axis number is the enum's own value, so renumbering
    // CapsuleDirection changes what physics receives.
    return {physics_detail::ShapeKind::Capsule, Vec3(radius, height, 0.0f), static_cast<int>(direction)};
}

namespace {
const bool capsuleDirections = [] {
    RegisterEnum<CapsuleDirection>(
        "CapsuleDirection",
        {{"X", CapsuleDirection::X}, {"Y", CapsuleDirection::Y}, {"Z", CapsuleDirection::Z}});
    return true;
}();
// Initializers in one source file run top to bottom, so Collider is registered before the shapes
// that extend it.
const auto colliderRegistration = RegisterComponent<Collider>("Collider")
                                      .Field("isTrigger", &Collider::isTrigger)
                                      .Field("center", &Collider::center);
const auto sphereRegistration = RegisterComponent<SphereCollider>("SphereCollider")
                                    .Extends<Collider>()
                                    .Field("radius", &SphereCollider::radius);
const auto boxRegistration =
    RegisterComponent<BoxCollider>("BoxCollider").Extends<Collider>().Field("size", &BoxCollider::size);
const auto capsuleRegistration = RegisterComponent<CapsuleCollider>("CapsuleCollider")
                                     .Extends<Collider>()
                                     .Field("radius", &CapsuleCollider::radius)
                                     .Field("height", &CapsuleCollider::height)
                                     .Field("direction", &CapsuleCollider::direction);
}  // namespace

}  // namespace engine
