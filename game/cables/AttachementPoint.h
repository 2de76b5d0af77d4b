#pragma once
// A place where two things join: the pins of a plug, or a socket on a box or on another cable. A
// connection is always one male and one female point, held by two fixed joints (each point adds its
// own, on its rigid body, to the other's body) and mirrored in the colour network by linking the two
// points' connectors.
//
// A point notices in its frame update that its joint is gone (destroyed, or broken by the physics),
// unlinks the colours, breaks its partner's joint in turn and reports Detached. Destroyed joints are
// removed at the end of the frame, so a destroyed joint is noticed on the next frame and the partner
// one frame after that; ForceDetach destroys both at once, so both notice on the same next frame.
#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/IColoredPoint.h"
#include "game/core/events/AttachementPointEvents.h"

namespace engine {
class FixedJoint;
class GameObject;
class RigidBody;
class Transform;
}  // namespace engine

namespace game {

class AttachementPointsConfig;
class ElectroColorConnector;
class SegmentView;

// Only the connect sound tells them apart (it plays for Cable points).
enum class AttachementPointType { Cable = 0, Input = 1, Output = 2 };

class AttachementPoint : public engine::Component, public AttachementPointEvents, public IColoredPoint {
public:
    AttachementPointType type = AttachementPointType::Cable;
    bool disableAutoAttaching = false;  // a plug can go in here only by lifting the finger
    engine::Ref<engine::GameObject> malePinObject;
    engine::Ref<engine::GameObject> femalePinObject;
    engine::Ref<ElectroColorConnector> assosiatedConnector;

    void OnCreate() override;
    void OnUpdate() override;
    AttachementPoint* GetPoint() override { return this; }
    ElectroColorConnector* GetColorConnector() const override { return assosiatedConnector.Get(); }

    void Attach(AttachementPoint* other);
    // Destroys this point's own joint; the detachment follows on the next frame.
    void ForceBreakJoint();
    // Destroys the partner's joint of this connection and this point's own.
    void ForceDetach();
    void MakeJointIndestructable();

    // Free, open, not blocked, and no plug's magnet heading for it.
    bool CanAttach() const;
    // A plug's magnet is heading for this point: no other plug is offered it until the magnet ends.
    void Reserve(AttachementPoint* plug) { _reservedBy = plug; }
    // Ends the reservation if `plug` holds it.
    void CancelReservation(const AttachementPoint* plug);
    AttachementPoint* GetReservedBy() const { return _reservedBy.Get(); }
    // Something of the ground or an obstacle sits on the point's axis, from 0.2 in front to 0.1 behind.
    bool IsBlocked() const;
    bool CanPickUp() const;
    // Holds a joint of its own (also during the frame in which that joint is being destroyed).
    bool IsAttached() const;

    bool IsMale() const { return _isMale; }
    bool IsConnected() const { return _isConnected; }
    AttachementPoint* GetConnectedPoint() const { return _connectedPoint.Get(); }
    engine::FixedJoint* GetJoint() const { return _joint.Get(); }
    engine::Vec3 GetConnectPosition() const;
    engine::Quat GetConnectRotation() const;
    engine::RigidBody* GetAssosiatedRigidbody() const { return _rigidbodyCached.Get(); }
    engine::Transform* GetAttachementPointTransform() const { return _transformCached; }
    SegmentView* GetParentSegment() const { return _parentSegment.Get(); }
    void ToggleAttaching(bool canAttach) { _canAttach = canAttach; }
    bool IsAttachingAllowed() const { return _canAttach; }
    void AttachElectroConnector(ElectroColorConnector* connector);
    // Male when both pin objects are set and the male one is shown; decided once, at creation.
    void SetPinType();

    void OnMagnetingFinished(AttachementPoint* dispatcher, AttachementPoint* receiver);
    void OnSegmentFinished(SegmentView* segment, int segmentIndex);

private:
    bool BothPinsHidden() const;
    void HandleDetaching();

    AttachementPointsConfig* _config = nullptr;
    engine::Ref<engine::RigidBody> _rigidbodyCached;
    engine::Transform* _transformCached = nullptr;
    engine::Ref<SegmentView> _parentSegment;
    unsigned _blockLayerMask = 0;

    bool _canAttach = true;
    bool _isMale = false;
    bool _isConnected = false;
    engine::Ref<engine::FixedJoint> _joint;
    engine::Ref<AttachementPoint> _connectedPoint;
    engine::Ref<AttachementPoint> _reservedBy;

    static const bool _registered;
};

}  // namespace game
