/*
 * Holds two points together with physics joints and raises Attached and Detached as the connection
 * comes and goes. The end of a CableTipView magneting calls Attach on both points, so each puts a
 * joint on its own body. Breaking is split in two: ForceBreakJoint only destroys the joint, and
 * HandleDetaching, run on every update, finds _isConnected still set without a joint and then
 * undoes the rest. _joint therefore tells whether the point is held now, and _isConnected whether
 * the detaching work is still owed.
 */
#include "game/cables/AttachementPoint.h"

#include <limits>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "game/cables/CableTipView.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/config/AttachementPointsConfig.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/levels/SegmentView.h"

namespace game {

void AttachementPoint::OnCreate() {
    _transformCached = &GetTransform();
    // The joints go on the body that carries the point: the plug's end of the chain, or the socket's.
    if (engine::Transform* parent = _transformCached->Parent())
        _rigidbodyCached = parent->GetGameObject().GetComponentInParent<engine::RigidBody>(true);
    _parentSegment = GetGameObject().GetComponentInParent<SegmentView>(true);
    _blockLayerMask = engine::Layers::Mask({"Obstacles", "Ground"});
    SetPinType();
    // These events are shared by all points, so the handlers first check that this point or its
    // segment is meant.
    CableTipView::MagnetingFinished.Add(this, &AttachementPoint::OnMagnetingFinished);
    SegmentsControllerEvents::SegmentFinished.Add(this, &AttachementPoint::OnSegmentFinished);
}

void AttachementPoint::OnUpdate() {
    HandleDetaching();
}

// Acts once per lost joint, whatever removed it. The connectors are parted while the partner is
// still known, and the partner's joint is broken too, so that it detaches in its own update.
// Listeners of Detached find _connectedPoint already empty.
void AttachementPoint::HandleDetaching() {
    if (!_isConnected || _joint) return;
    _isConnected = false;
    AttachementPoint* partner = _connectedPoint.Get();
    if (assosiatedConnector && partner)
        assosiatedConnector->DetachConnector(partner->assosiatedConnector.Get());
    if (partner) partner->ForceBreakJoint();
    _connectedPoint.Reset();
    Detached.Raise(this);
}

// The point counts as male only if both pin objects are set and the male one is active. The result
// is stored, so a later switch of pins needs another call.
void AttachementPoint::SetPinType() {
    _isMale = malePinObject && femalePinObject && malePinObject->ActiveSelf();
}

// A missing pin object gives false, so a point without pins does not count as hidden.
bool AttachementPoint::BothPinsHidden() const {
    return malePinObject && femalePinObject && !malePinObject->ActiveSelf() && !femalePinObject->ActiveSelf();
}

void AttachementPoint::Attach(AttachementPoint* other) {
    if (!other) return;
    // One connection per point: a second joint would hold a plug the point no longer tracks.
    if (_joint) {
        engine::Log::Warning("AttachementPoint " + GetGameObject().Path() +
                             " is already connected; not attached again");
        return;
    }
    // Checked before any state changes, so a failed attach leaves the point free.
    engine::RigidBody* body = _rigidbodyCached.Get();
    if (!body) {
        engine::Log::Error("AttachementPoint " + GetGameObject().Path() +
                           " has no rigid body above it to hold a joint; it stays free");
        return;
    }
    _connectedPoint = other;
    auto* joint = body->GetGameObject().AddComponent<engine::FixedJoint>();
    joint->connectedBody = other->GetAssosiatedRigidbody();
    _joint = joint;
    _isConnected = true;
    if (assosiatedConnector) assosiatedConnector->AttachConnector(other->assosiatedConnector.Get());
    Attached.Raise(this);
}

// _isConnected and _connectedPoint stay as they are, for HandleDetaching to clear.
void AttachementPoint::ForceBreakJoint() {
    if (engine::FixedJoint* joint = _joint.Get()) GetWorld().Destroy(joint);
}

void AttachementPoint::ForceDetach() {
    // Only the partner's own joint of this connection: another plug held by the same body keeps its.
    if (AttachementPoint* partner = _connectedPoint.Get()) partner->ForceBreakJoint();
    ForceBreakJoint();
}

// This only lifts the force limit; ForceBreakJoint and ForceDetach still end the connection.
void AttachementPoint::MakeJointIndestructable() {
    if (engine::FixedJoint* joint = _joint.Get()) joint->breakForce = std::numeric_limits<float>::max();
}

// The raycast comes last, so it runs only when the cheaper checks pass. Attach itself refuses only
// an existing joint, so callers must ask here to respect reservations and obstacles.
bool AttachementPoint::CanAttach() const {
    return _canAttach && !_joint && !_reservedBy && !BothPinsHidden() && !IsBlocked();
}

// A plug can clear only its own reservation; a late cancel from another one changes nothing.
void AttachementPoint::CancelReservation(const AttachementPoint* plug) {
    if (_reservedBy.Get() == plug) _reservedBy.Reset();
}

bool AttachementPoint::IsBlocked() const {
    const engine::Vec3 forward = _transformCached->Forward();
    engine::RaycastHit hit;
    // The ray starts 0.2 in front of the point and runs 0.3 backwards, so it covers the stretch
    // from 0.2 ahead to 0.1 behind.
    return engine::Physics::Raycast(_transformCached->Position() + forward * 0.2f, -forward, 0.3f,
                                    _blockLayerMask, hit);
}

bool AttachementPoint::CanPickUp() const {
    return !BothPinsHidden();
}

bool AttachementPoint::IsAttached() const {
    return static_cast<bool>(_joint);
}

engine::Vec3 AttachementPoint::GetConnectPosition() const {
    return _transformCached->Position();
}

engine::Quat AttachementPoint::GetConnectRotation() const {
    return _transformCached->Rotation();
}

// Links the connectors without a joint and leaves _isConnected alone, so HandleDetaching will not
// undo this link.
void AttachementPoint::AttachElectroConnector(ElectroColorConnector* connector) {
    if (assosiatedConnector) assosiatedConnector->AttachConnector(connector);
}

void AttachementPoint::OnMagnetingFinished(AttachementPoint* dispatcher, AttachementPoint* receiver) {
    if (dispatcher == this)
        Attach(receiver);
    else if (receiver == this)
        Attach(dispatcher);
}

void AttachementPoint::OnSegmentFinished(SegmentView* segment, int) {
    // The null check keeps a point outside any segment from matching an event that carries no
    // segment.
    if (segment && segment == _parentSegment.Get()) MakeJointIndestructable();
}

// The quoted names are the keys content files use, so changing one breaks existing content, while
// renaming the C++ member does not.
const bool AttachementPoint::_registered = [] {
    engine::RegisterEnum<AttachementPointType>("AttachementPointType",
                                               {{"Cable", AttachementPointType::Cable},
                                                {"Input", AttachementPointType::Input},
                                                {"Output", AttachementPointType::Output}});
    // "type" names the component kind in content files, so the point's kind is authored as "pointType".
    engine::RegisterComponent<AttachementPoint>("AttachementPoint")
        .Field("pointType", &AttachementPoint::type)
        .Field("disableAutoAttaching", &AttachementPoint::disableAutoAttaching)
        .Field("malePinObject", &AttachementPoint::malePinObject)
        .Field("femalePinObject", &AttachementPoint::femalePinObject)
        .Field("assosiatedConnector", &AttachementPoint::assosiatedConnector)
        .Inject(&AttachementPoint::_config, "_config");
    return true;
}();

}  // namespace game
