#pragma once
// The plug at one end of a cable. It carries its own attachment point and moves the rigid body at the
// cable's end. Dragged, it is kinematic and glides each physics step toward the goal the input sets
// (never more than maxFrameMoveDistance per step); dropped onto a socket it is magneted in: in
// magnetingTime, whatever the distance, it slides from where it was into the socket's pose (following
// a socket that moves), then announces that the two points should join.
#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/cables/BoardBounds.h"

namespace engine {
class Collider;
class GameObject;
class RigidBody;
class Transform;
}  // namespace engine

namespace game {

class AttachementPoint;
class CableConfig;
class CableView;
class ElectroCableView;

class CableTipView : public engine::Component {
public:
    // (the plug's own point, the socket it went into)
    static inline engine::Event<AttachementPoint*, AttachementPoint*> MagnetingFinished;

    engine::Ref<AttachementPoint> attachementPoint;
    bool reverseRotation = false;  // the plug's model faces backwards

    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

    // Picked up: out of any socket, any magnet cancelled, kinematic, and its cable closed to plugs.
    void EnableMovement();
    // Let go: under gravity again, and its cable open to plugs.
    void DisableMovement();
    // A drag goal beside the finger over a surface with this normal.
    void SetMovePoint(const engine::Vec3& targetPosition, const engine::Vec3& surfaceNormal);
    // A hover goal at a socket; also where the next magnet starts from.
    void SetSnapPoint(const engine::Vec3& targetPosition, const engine::Quat& rotation);
    // Starts the magnet into `point`.
    void AttachToPoint(AttachementPoint* point);
    // False while the cable is being cut.
    bool CanAttach() const;
    // Shows (or hides) the ring that marks this plug as the one a press would take.
    void SetAimed(bool aimed);
    bool IsAimed() const { return _aimed; }
    // Out of the hand, out of any socket and any magnet, resting under gravity (a cable brought back).
    void StopAllMotion();
    // After a plug is let go its cable's bodies are slowed for this many physics steps, by this factor
    // a step, so that the free end drops where it was let go instead of flying on.
    static constexpr int kReleaseDampingSteps = 8;
    static constexpr float kReleaseDamping = 0.6f;
    // How far inside the board's walls a drag goal is kept.
    static constexpr float kGoalWallMargin = 0.1f;

    bool IsAttaching() const { return _isAttaching; }
    bool IsMoving() const;
    float GetMagnetTimer() const { return _magnetTimer; }
    AttachementPoint* GetApproachedPoint() const { return _approchedAttachementPoint.Get(); }
    const engine::Vec3& GetTargetPosition() const { return _targetPosition; }
    const engine::Quat& GetTargetRotation() const { return _targetRotation; }
    engine::RigidBody* GetRigidbody() const { return _rigidbodyCached.Get(); }
    CableView* GetCable() const { return _cableCached.Get(); }

    void OnCableOverstreched(CableView* cable);

private:
    void HandleMovement();
    void HandleSnapping();
    void UpdateAproachingPosition();
    void CancelMagnet();
    // Whether `point` is held by a joint or reserved by another plug's magnet.
    bool IsTakenByOther(const AttachementPoint* point) const;
    void EndReservation();
    void DampRelease();
    engine::Quat SocketRotation(const engine::Quat& rotation) const;

    CableConfig* _config = nullptr;
    engine::Ref<CableView> _cableCached;
    engine::Ref<engine::RigidBody> _rigidbodyCached;
    engine::Ref<engine::Transform> _transformCached;
    engine::Ref<ElectroCableView> _parentCable;
    // The plug's "Aim" child, if it has one: the ring shown while a press would take this plug.
    engine::Ref<engine::GameObject> _aimObject;
    bool _aimed = false;
    int _releaseDampingLeft = 0;
    // The board the plug is dragged over, read at each pick-up; drag goals stay inside its walls.
    BoardBounds _boardBounds;

    engine::Vec3 _targetPosition{0.0f};
    engine::Quat _targetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vec3 _startingMagnetPosition{0.0f};
    engine::Quat _startingMagnetRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Whether the start pose above belongs to the current approach (a hover goal set since the last
    // drag goal); a drop onto a socket announced only in the frame before starts from where the plug is.
    bool _hasSnapStart = false;
    engine::Ref<AttachementPoint> _approchedAttachementPoint;
    bool _isAttaching = false;
    float _magnetTimer = 0.0f;

    static const bool _registered;
};

}  // namespace game
