/*
 * Passes a body component's calls on to its Bullet body while it has a slot in the simulation, and
 * has a fallback for when it has none. Enabling asks the world's PhysicsWorld to add the body,
 * disabling to remove it, and the slot pointer decides the path in between: poses go through the
 * Transform, velocities are kept in the component, and forces are dropped. Kinematic bodies ignore
 * velocities, forces and torques and travel through the targets left by MovePosition and
 * MoveRotation.
 */
#include "engine/physics/RigidBody.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/PhysicsInternal.h"
#include "engine/scene/GameObject.h"

namespace engine {

using physics_detail::ToBt;
using physics_detail::ToVec;

RigidBody::~RigidBody() {
    // The pointer is still null if the component was never enabled; after a disable it is kept, so
    // this call is still made.
    if (_physics) _physics->GetImpl().ForgetBody(*this);
}

void RigidBody::OnEnable() {
    if (!_physics) _physics = &GetWorld().EnsureSystem<PhysicsWorld>();
    _physics->GetImpl().AddBody(*this);
}

void RigidBody::OnDisable() {
    if (_physics) _physics->GetImpl().RemoveBody(*this);
}

Vec3 RigidBody::Position() const {
    return GetTransform().Position();
}

Quat RigidBody::Rotation() const {
    return GetTransform().Rotation();
}

void RigidBody::SetPosition(const Vec3& position) {
    GetTransform().SetPosition(position);
}

void RigidBody::SetRotation(const Quat& rotation) {
    GetTransform().SetRotation(rotation);
}

void RigidBody::MovePosition(const Vec3& position) {
    // Without a slot no step would pick the target up, so the object is placed at once.
    if (!_slot) {
        GetTransform().SetPosition(position);
        return;
    }
    // Only records the target: a second call before it is used replaces the first. Position and
    // rotation have separate flags, so either can be given alone.
    _slot->hasMovePosition = true;
    _slot->movePosition = position;
}

void RigidBody::MoveRotation(const Quat& rotation) {
    if (!_slot) {
        GetTransform().SetRotation(rotation);
        return;
    }
    _slot->hasMoveRotation = true;
    _slot->moveRotation = rotation;
}

Vec3 RigidBody::Velocity() const {
    return _slot ? ToVec(_slot->body->getLinearVelocity()) : _velocity;
}

void RigidBody::SetVelocity(const Vec3& velocity) {
    if (!_slot) {
        _velocity = velocity;
        return;
    }
    if (_slot->kinematic) return;  // a kinematic body's velocity is the one of its moves
    _slot->body->setLinearVelocity(ToBt(velocity));
    // Bullet does not wake a sleeping body when its velocity is set, so without this the new
    // velocity would have no effect.
    _slot->body->activate(true);
}

Vec3 RigidBody::AngularVelocity() const {
    return _slot ? ToVec(_slot->body->getAngularVelocity()) : _angularVelocity;
}

void RigidBody::SetAngularVelocity(const Vec3& velocity) {
    if (!_slot) {
        _angularVelocity = velocity;
        return;
    }
    if (_slot->kinematic) return;
    _slot->body->setAngularVelocity(ToBt(velocity));
    _slot->body->activate(true);
}

void RigidBody::AddForce(const Vec3& force, ForceMode mode) {
    // Unlike a velocity, a force given outside the simulation is not kept for later.
    if (!_slot || _slot->kinematic) return;
    btRigidBody& body = *_slot->body;
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(ToBt(force));
            break;
        case ForceMode::Acceleration:
            // Force is mass times acceleration: 3 on a body of mass 2 applies a force of 6.
            body.applyCentralForce(ToBt(force) * _slot->mass);
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(ToBt(force));
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + ToBt(force));
            break;
    }
    body.activate(true);
}

void RigidBody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!_slot || _slot->kinematic) return;
    btRigidBody& body = *_slot->body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            // Bullet stores the inverse inertia, so it is inverted back to get the torque that
            // gives this angular acceleration in the body's present orientation.
            body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t);
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            body.setAngularVelocity(body.getAngularVelocity() + t);
            break;
    }
    body.activate(true);
}

bool RigidBody::IsSleeping() const {
    return _slot && !_slot->kinematic && !_slot->body->isActive();
}

void RigidBody::WakeUp() {
    if (_slot && !_slot->kinematic) _slot->body->activate(true);
}

namespace {
const auto registration = RegisterComponent<RigidBody>("RigidBody")
                              .Field("mass", &RigidBody::mass)
                              .Field("drag", &RigidBody::drag)
                              .Field("angularDrag", &RigidBody::angularDrag)
                              .Field("useGravity", &RigidBody::useGravity)
                              .Field("isKinematic", &RigidBody::isKinematic);
}  // namespace

}  // namespace engine
