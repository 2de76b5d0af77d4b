/*
 * Drives the plug at a cable's end through three states: loose under physics, dragged, or pulled
 * into a socket. The rigid body's isKinematic flag and _isAttaching together hold the state. Calls
 * from outside set goals (SetMovePoint, SetSnapPoint) or switch state (EnableMovement,
 * AttachToPoint, DisableMovement), and OnPhysicsStep does the moving. EnableMovement has to come
 * before the drag goals, because it reads the board bounds that clamp them. A socket stays
 * reserved while the plug is pulled toward it, and the reservation is given back when the pull
 * ends or is cancelled.
 */
#include "game/cables/CableTipView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/CableView.h"
#include "game/cables/ElectroCableView.h"
#include "game/config/CableConfig.h"
#include "game/levels/SegmentView.h"

namespace game {

namespace {
constexpr float kRadiansToDegrees = 57.29578f;

engine::Quat Nlerp(const engine::Quat& from, engine::Quat to, float t) {
    // The short way round.
    if (glm::dot(from, to) < 0.0f) to = -to;
    // A straight blend of two unit quaternions is shorter than one: halfway between rotations 90
    // degrees apart its length is about 0.92, so it is scaled back to a valid rotation.
    return glm::normalize(glm::lerp(from, to, t));
}
}  // namespace

void CableTipView::OnCreate() {
    engine::GameObject& self = GetGameObject();
    _cableCached = self.GetComponentInParent<CableView>(true);
    _rigidbodyCached = self.GetComponentInParent<engine::RigidBody>(true);
    // Without a body the plug's own transform stands in, so the pose reads here and in the goal
    // setters still have a source.
    _transformCached = _rigidbodyCached ? &_rigidbodyCached->GetTransform() : &GetTransform();
    _parentCable = self.GetComponentInParent<ElectroCableView>(true);
    // Until the input gives a goal, a plug made kinematic stays where it is.
    _targetPosition = _transformCached->Position();
    _targetRotation = _transformCached->Rotation();
    if (!_rigidbodyCached) engine::Log::Error("CableTipView " + self.Path() + " has no rigid body to move");
    if (!attachementPoint) engine::Log::Error("CableTipView " + self.Path() + " has no attachementPoint set");
    if (CableView* cable = _cableCached.Get())
        cable->Overstretched.Add(this, &CableTipView::OnCableOverstreched);
    if (engine::Transform* aim = GetTransform().Find("Aim")) {
        _aimObject = &aim->GetGameObject();
        _aimObject->SetActive(false);
    }
}

void CableTipView::SetAimed(bool aimed) {
    // The flag is kept even when there is no Aim child, so IsAimed gives the same answer with or
    // without a ring.
    _aimed = aimed;
    if (_aimObject) _aimObject->SetActive(aimed);
}

// Gives back the socket this plug was heading for, so that a plug destroyed in mid-pull keeps no
// claim on it.
void CableTipView::OnDestroy() {
    EndReservation();
}

// Both the drag and the pull make the body kinematic, so this is true in either. A plug without a
// body never counts as moving.
bool CableTipView::IsMoving() const {
    const engine::RigidBody* body = _rigidbodyCached.Get();
    return body && body->isKinematic;
}

// Leaves the socket and any running pull before the body turns kinematic; otherwise it would be
// driven toward a drag goal while still joined, and the old socket would stay reserved.
void CableTipView::EnableMovement() {
    if (attachementPoint && attachementPoint->IsAttached()) attachementPoint->ForceDetach();
    EndReservation();
    _isAttaching = false;
    _hasSnapStart = false;
    if (engine::RigidBody* body = _rigidbodyCached.Get()) {
        body->useGravity = false;
        body->isKinematic = true;
    }
    if (ElectroCableView* cable = _parentCable.Get()) cable->ToggleAttachementPoints(false);
    const SegmentView* board = GetGameObject().GetComponentInParent<SegmentView>(true);
    _boardBounds = board ? BoardBounds::Of(board->GetGameObject()) : BoardBounds{};
}

void CableTipView::StopAllMotion() {
    if (attachementPoint && attachementPoint->IsAttached()) attachementPoint->ForceDetach();
    EndReservation();
    _isAttaching = false;
    _hasSnapStart = false;
    // Reset only after EndReservation, which finds the socket through this reference.
    _approchedAttachementPoint.Reset();
    DisableMovement();
}

void CableTipView::DisableMovement() {
    if (engine::RigidBody* body = _rigidbodyCached.Get()) {
        // Read before the flag is cleared below. Only a body that was being held starts the count,
        // so a second call on a plug already loose does not restart the damping.
        if (body->isKinematic) _releaseDampingLeft = kReleaseDampingSteps;
        body->useGravity = true;
        body->isKinematic = false;
    }
    if (ElectroCableView* cable = _parentCable.Get()) cable->ToggleAttachementPoints(true);
}

void CableTipView::SetMovePoint(const engine::Vec3& targetPosition, const engine::Vec3& surfaceNormal) {
    // Over a floor the plug is held ahead of the finger, over a wall above it.
    const engine::Vec3 offset = glm::dot(surfaceNormal, engine::Vec3(0, 1, 0)) >= 0.5f
                                    ? engine::Vec3(0, 0, 1) * _config->floorMovementDisplacement
                                    : engine::Vec3(0, 1, 0) * _config->wallMovementDisplacement;
    // Kept over the floor, inside the walls, with the offset included: a plug held ahead of a finger
    // near the far wall would otherwise be carried past the floor's edge.
    _targetPosition = _boardBounds.Clamp(targetPosition + offset, kGoalWallMargin);
    // Measured to the clamped goal, so the plug faces where it will really go rather than where
    // the finger is.
    const engine::Vec3 delta = _targetPosition - _transformCached->Position();
    float heading = std::atan2(delta.x, delta.z);
    if (reverseRotation) heading += std::numbers::pi_v<float>;
    // The heading is a turn about the vertical axis only, with +Z as zero: a goal straight along
    // +X gives atan2(1, 0), or 90 degrees, and 270 for a reversed model.
    _targetRotation = engine::EulerDegrees(engine::Vec3(0.0f, heading * kRadiansToDegrees, 0.0f));
    _hasSnapStart = false;
}

// A reversed model gets its half turn in pitch here, while SetMovePoint adds it to the heading: a
// socket at (0, 90, 0) gives (180, 90, 0).
engine::Quat CableTipView::SocketRotation(const engine::Quat& rotation) const {
    if (!reverseRotation) return rotation;
    engine::Vec3 euler = engine::ToEulerDegrees(rotation);
    euler.x += 180.0f;
    return engine::EulerDegrees(euler);
}

// Each call overwrites the start pose, so the pull begins from where the plug was at the latest
// hover goal. Unlike a drag goal, the target is used as given, with no offset and no clamping to
// the board.
void CableTipView::SetSnapPoint(const engine::Vec3& targetPosition, const engine::Quat& rotation) {
    _startingMagnetPosition = _transformCached->Position();
    _startingMagnetRotation = _transformCached->Rotation();
    _hasSnapStart = true;
    _targetPosition = targetPosition;
    _targetRotation = SocketRotation(rotation);
}

// A null point counts as taken, which spares the callers their own null check. The plug's own
// reservation does not count; otherwise HandleSnapping would cancel the pull that AttachToPoint
// had just reserved for.
bool CableTipView::IsTakenByOther(const AttachementPoint* point) const {
    if (!point) return true;
    const AttachementPoint* reserved = point->GetReservedBy();
    return point->IsAttached() || (reserved && reserved != attachementPoint);
}

// Leaves _approchedAttachementPoint set, because HandleSnapping still passes it to
// MagnetingFinished after the reservation is gone.
void CableTipView::EndReservation() {
    if (AttachementPoint* point = _approchedAttachementPoint.Get())
        point->CancelReservation(attachementPoint.Get());
}

void CableTipView::AttachToPoint(AttachementPoint* point) {
    // A socket that another plug holds or is heading for is not taken: the plug stays where it fell.
    if (IsTakenByOther(point)) return;
    // Frees the socket approached earlier while the reference still points at it; once it is
    // overwritten below, that reservation could not be found again.
    EndReservation();
    point->Reserve(attachementPoint.Get());
    if (!_hasSnapStart) {
        _startingMagnetPosition = _transformCached->Position();
        _startingMagnetRotation = _transformCached->Rotation();
    }
    _isAttaching = true;
    _approchedAttachementPoint = point;
    _magnetTimer = 0.0f;
    if (engine::RigidBody* body = _rigidbodyCached.Get()) {
        body->useGravity = false;
        // Besides taking the body from the solver, this makes IsMoving true, without which
        // OnPhysicsStep would not advance the pull.
        body->isKinematic = true;
    }
}

// A plug with no cable above it may attach. HandleSnapping asks again every step, so a warning
// switched on in mid-pull still stops it.
bool CableTipView::CanAttach() const {
    const CableView* cable = _cableCached.Get();
    return !cable || !cable->IsDamaged();
}

// Slows the whole chain and not just the plug, since the other bodies would drag it along. Eight
// steps at 0.6 leave about 1.7% of a speed, not counting what gravity and the joints add
// meanwhile. Kinematic bodies are skipped: they are moved by goals, not by velocity.
void CableTipView::DampRelease() {
    --_releaseDampingLeft;
    const CableView* cable = _cableCached.Get();
    if (!cable) return;
    for (const auto& ref : cable->GetCableJoints()) {
        engine::RigidBody* body = ref.Get();
        if (!body || body->isKinematic) continue;
        body->SetVelocity(body->Velocity() * kReleaseDamping);
        body->SetAngularVelocity(body->AngularVelocity() * kReleaseDamping);
    }
}

// The two handlers use the rigid body without a null check; IsMoving has already established that
// it exists.
void CableTipView::OnPhysicsStep() {
    if (!IsMoving()) {
        if (_releaseDampingLeft > 0) DampRelease();
        return;
    }
    _releaseDampingLeft = 0;
    if (!_isAttaching) HandleMovement();
    if (_isAttaching) HandleSnapping();
}

void CableTipView::HandleMovement() {
    engine::RigidBody* body = _rigidbodyCached.Get();
    const float step = engine::Time::DeltaTime();
    const engine::Vec3 p = body->Position();
    // Covers a share of the remaining way, so the plug slows as it nears the goal: a step of 0.02
    // at speed 10 goes a fifth of it. The clamp to 1 keeps a long step from overshooting.
    engine::Vec3 next = glm::mix(p, _targetPosition, std::clamp(step * _config->movementSpeed, 0.0f, 1.0f));
    // A cap of zero or less (refused by the content check, but reachable from the live editor) falls
    // back to the default one: never driven away from its goal, never faster than the chain follows.
    static const CableConfig defaults;
    const float maxMove =
        _config->maxFrameMoveDistance > 0.0f ? _config->maxFrameMoveDistance : defaults.maxFrameMoveDistance;
    const engine::Vec3 move = next - p;
    // Shortens the move without turning it: 3 units under a cap of 0.5 become 0.5 the same way.
    // Because maxMove is above zero, a plug already at its goal does not get here, where
    // normalizing a zero vector would give NaN.
    if (glm::dot(move, move) >= maxMove * maxMove) next = p + glm::normalize(move) * maxMove;
    body->MovePosition(next);
    body->MoveRotation(
        Nlerp(body->Rotation(), _targetRotation, std::clamp(step * _config->rotationSpeed, 0.0f, 1.0f)));
}

// Read again at every step of the pull; only the end pose changes, so the blend bends toward a
// moving socket without starting over.
void CableTipView::UpdateAproachingPosition() {
    AttachementPoint* point = _approchedAttachementPoint.Get();
    if (!point) return;
    _targetPosition = point->GetConnectPosition();
    _targetRotation = SocketRotation(point->GetConnectRotation());
}

// Going through DisableMovement also starts the release damping and opens the cable's attachment
// points again.
void CableTipView::CancelMagnet() {
    EndReservation();
    _isAttaching = false;
    DisableMovement();
}

void CableTipView::HandleSnapping() {
    // A cable that a laser is cutting never goes in, nor into a socket that something else took
    // meanwhile (or that is gone): the magnet ends here and the plug drops free.
    if (!CanAttach() || IsTakenByOther(_approchedAttachementPoint.Get())) {
        CancelMagnet();
        return;
    }
    UpdateAproachingPosition();
    // A magnet of no duration ends in this step rather than never.
    _magnetTimer = _config->magnetingTime > 0.0f
                       ? _magnetTimer + engine::Time::DeltaTime() / _config->magnetingTime
                       : 1.0f;
    // Progress counts time, not distance: with a magnetingTime of 0.2 and steps of 0.02, each adds
    // a tenth. The last step may pass 1, and the clamp keeps the pose from going beyond the
    // socket.
    const float t = std::clamp(_magnetTimer, 0.0f, 1.0f);
    const engine::Vec3 position = glm::mix(_startingMagnetPosition, _targetPosition, t);
    const engine::Quat rotation = Nlerp(_startingMagnetRotation, _targetRotation, t);
    engine::RigidBody* body = _rigidbodyCached.Get();
    if (_magnetTimer < 1.0f) {
        body->MovePosition(position);
        body->MoveRotation(rotation);
        return;
    }
    // Placed exactly, so that the joints made now hold the plug in the socket's pose.
    body->SetPosition(position);
    body->SetRotation(rotation);
    // All state is settled before the event goes out, so listeners find IsAttaching false and the
    // body no longer kinematic when they join the two points.
    EndReservation();
    _isAttaching = false;
    DisableMovement();
    MagnetingFinished.Raise(attachementPoint.Get(), _approchedAttachementPoint.Get());
}

// Handles a plug already seated and one still being pulled in. A drag is not ended here, so the
// plug stays in the hand.
void CableTipView::OnCableOverstreched(CableView*) {
    if (attachementPoint) attachementPoint->ForceBreakJoint();
    if (_isAttaching) CancelMagnet();
}

void CableTipView::OnTriggerEnter(engine::Collider& other) {
    // Only a seated plug is knocked out by an obstacle; while dragged or pulled it passes this
    // test without effect.
    if (attachementPoint && attachementPoint->IsAttached() && other.GetGameObject().CompareTag("Obstacle"))
        attachementPoint->ForceBreakJoint();
}

// Registration happens as this static is initialised. The injected _config has to be in place
// before the first drag goal or pull, since both read their settings from it.
const bool CableTipView::_registered = [] {
    engine::RegisterComponent<CableTipView>("CableTipView")
        .Field("attachementPoint", &CableTipView::attachementPoint)
        .Field("reverseRotation", &CableTipView::reverseRotation)
        .Inject(&CableTipView::_config, "_config");
    return true;
}();

}  // namespace game
