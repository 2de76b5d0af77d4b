/*
 * Ties joint components to the simulation and registers their types and fields by name. Enabling a
 * joint looks up the PhysicsWorld once and hands the joint to its Impl, which gives it a slot; the
 * state queries read that slot and answer false or zero without one.
 */
#include "engine/physics/Joint.h"

#include "engine/content/TypeRegistry.h"
#include "engine/physics/PhysicsInternal.h"

namespace engine {

// Null when the joint was never enabled or the simulation has been cleared; there is nothing to
// forget then.
Joint::~Joint() {
    if (_physics) _physics->GetImpl().ForgetJoint(*this);
}

void Joint::OnEnable() {
    if (!_physics) _physics = &GetWorld().EnsureSystem<PhysicsWorld>();
    _physics->GetImpl().AddJoint(*this);
}

void Joint::OnDisable() {
    if (_physics) _physics->GetImpl().RemoveJoint(*this);
}

// A slot is not enough: the constraint is built in a physics step, once the bodies are in the
// simulation.
bool Joint::IsHolding() const {
    return _slot && _slot->constraint;
}

Vec3 Joint::CurrentForce() const {
    return _slot ? _slot->force : Vec3(0.0f);
}

Vec3 Joint::CurrentTorque() const {
    return _slot ? _slot->torque : Vec3(0.0f);
}

namespace {
const auto jointRegistration = RegisterComponent<Joint>("Joint")
                                   .Field("connectedBody", &Joint::connectedBody)
                                   .Field("breakForce", &Joint::breakForce)
                                   .Field("breakTorque", &Joint::breakTorque)
                                   .Field("enableCollision", &Joint::enableCollision);
const auto fixedRegistration = RegisterComponent<FixedJoint>("FixedJoint").Extends<Joint>();
const auto chainRegistration =
    RegisterComponent<ChainJoint>("ChainJoint")
        .Extends<Joint>()
        .Field("anchor", &ChainJoint::anchor)
        .Field("connectedAnchor", &ChainJoint::connectedAnchor)
        .Field("autoConfigureConnectedAnchor", &ChainJoint::autoConfigureConnectedAnchor)
        .Field("axis", &ChainJoint::axis)
        .Field("swingLimit", &ChainJoint::swingLimit)
        .Field("twistLimit", &ChainJoint::twistLimit);
}  // namespace

}  // namespace engine
