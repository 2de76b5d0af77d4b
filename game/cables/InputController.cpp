/*
 * Keeps a plug in two stages: a press fills _selectedView, and finger travel or time copies it to
 * _controlledView, which is what moves. Each frame a controlled plug gets either the last floor
 * target or a hover pose at _currentAttachementPoint, and its target is then announced; the socket
 * comes back through OnClosestAttachementPointChanged. Lifting the finger, resting over a socket
 * and several game events all end the hold through DeselectCable followed by ReleaseCable.
 * _canGrabCables gates the whole frame.
 */
#include "game/cables/InputController.h"

#include <algorithm>
#include <limits>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/World.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/CableTipView.h"
#include "game/config/CableConfig.h"
#include "game/config/InputConfig.h"
#include "game/core/events/AttachementPointsControllerEvents.h"
#include "game/core/events/LaserObstaclesControllerEvents.h"
#include "game/core/events/LostCableControllerEvents.h"
#include "game/core/events/ResetingControllerEvents.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/SettingsWindowEvents.h"
#include "game/levels/SegmentView.h"

namespace game {

void InputController::OnCreate() {
    _mainCamera = GetWorld().FindFirst<engine::Camera>(true);
    _movementLayerMask = engine::Layers::Mask({"Ground", "StageFloor"});
    _stageBoundsLayerMask = engine::Layers::Mask({"StageBounds"});
    _cableTipsOnSegment.clear();
    engine::Application::SetMultiTouchEnabled(false);

    AttachementPointsControllerEvents::ClosestAttachementPointChanged.Add(
        this, &InputController::OnClosestAttachementPointChanged);
    SegmentsControllerEvents::SegmentStarted.Add(this, &InputController::OnSegmentStarted);
    SegmentsControllerEvents::SegmentFinished.Add(this, &InputController::OnSegmentFinished);
    ResetingControllerEvents::SegmentRestarted.Add(this, &InputController::OnSegmentRestarted);
    LaserObstaclesControllerEvents::CableDamaged.Add(this, &InputController::OnCableDamaged);
    SettingsWindowEvents::RequestInputBlock.Add(this, &InputController::OnInputBlockRequested);
    LostCableControllerEvents::CableReturned.Add(this, &InputController::OnCableReturned);
}

void InputController::OnClosestAttachementPointChanged(AttachementPoint* point) {
    _currentAttachementPoint = point;
}

// Plugs are gathered once per segment, so ClosestTip searches only this list. A null segment
// leaves it empty, and no press finds a plug.
void InputController::OnSegmentStarted(SegmentView* segment, int) {
    _cableTipsOnSegment.clear();
    if (segment)
        for (CableTipView* tip : segment->GetGameObject().GetComponentsInChildren<CableTipView>())
            _cableTipsOnSegment.emplace_back(tip);
    _canGrabCables = true;
}

void InputController::OnSegmentFinished(SegmentView*, int) {
    DeselectCable();
    // The current socket is still set here, so a plug in hand that can attach goes into it rather
    // than just dropping.
    ReleaseCable();
    _canGrabCables = false;
}

void InputController::OnCableDamaged(CableView*) {
    DeselectCable();
    ReleaseCable();
    _canGrabCables = false;
}

void InputController::OnCableReturned(CableView* cable) {
    const CableTipView* selected = _selectedView.Get();
    const CableTipView* controlled = _controlledView.Get();
    const bool holdsIt =
        (selected && selected->GetCable() == cable) || (controlled && controlled->GetCable() == cable);
    if (!holdsIt) return;
    // Must come before ReleaseCable: with the socket cleared, CheckAndConnectAttachementPoints has
    // nothing to attach the plug to.
    _currentAttachementPoint.Reset();
    DeselectCable();
    ReleaseCable();
}

void InputController::OnSegmentRestarted(bool) {
    _canGrabCables = true;
}

void InputController::OnInputBlockRequested(bool blocked) {
    _canGrabCables = !blocked;
}

std::vector<CableTipView*> InputController::GetCableTipsOnSegment() const {
    std::vector<CableTipView*> tips;
    for (const auto& ref : _cableTipsOnSegment)
        if (CableTipView* tip = ref.Get()) tips.push_back(tip);
    return tips;
}

float InputController::FingerTravel(const engine::Vec2& a, const engine::Vec2& b) {
    return glm::length(a - b) / static_cast<float>(std::max(engine::Screen::Height(), 1));
}

void InputController::OnUpdate() {
    if (!_canGrabCables) {
        // With grabbing off no pointer input is read, so the aim mark is taken down here instead
        // of lingering on a plug.
        SetAimedView(nullptr);
        return;
    }
    // The order matters: a press must set the selection and target before the pick-up check, a
    // pick-up then moves in the same frame, and aiming comes last because it reads the selection
    // and hold the other steps may have changed.
    HandleRaycasts();
    HandleGrabbingCables();
    HandleCableMovement();
    HandleAim();
}

void InputController::HandleAim() {
    // The plug in hand, else the one a press where the pointer is would take.
    CableTipView* aimed = _controlledView ? _controlledView.Get() : _selectedView.Get();
    const engine::Vec2 pointer = engine::Input::PointerPosition();
    // A pressed pointer that holds no plug marks nothing. After a release, the pointer has to
    // leave the exact lift position before a plug is aimed at again.
    if (!aimed && !engine::Input::GetPointer() && pointer != _releasedAt) {
        aimed = PlugUnderPointer();
    }
    SetAimedView(aimed);
}

void InputController::SetAimedView(CableTipView* tip) {
    CableTipView* previous = _aimedView.Get();
    // SetAimed is called only on a change, so the mark is not switched again on each frame the
    // same plug stays aimed.
    if (previous == tip) return;
    if (previous) previous->SetAimed(false);
    _aimedView = tip;
    if (tip) tip->SetAimed(true);
}

bool InputController::CastRay(unsigned layerMask, engine::RaycastHit& hit) {
    // The camera is looked up again whenever the reference is empty; without one the cast counts
    // as a miss.
    if (!_mainCamera) _mainCamera = GetWorld().FindFirst<engine::Camera>(true);
    const engine::Camera* camera = _mainCamera.Get();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::PointerPosition());
    return engine::Physics::Raycast(ray.origin, ray.direction, _config->raycastDistance, layerMask, hit);
}

void InputController::SetTargetFromHit(const engine::RaycastHit& hit) {
    _hit = hit;
    // The target is lifted off the surface along its normal, then shifted along world Z. With a
    // normal offset of 0.5 and a forward offset of 1, a hit at (2, 0, 3) on level floor gives (2,
    // 0.5, 4).
    _targetMovePoint = hit.point + hit.normal * _config->raycastNormalOffset +
                       engine::Vec3(0, 0, 1) * _config->targetPointForwardOffset;
    _inputNormal = hit.normal;
}

void InputController::HandleRaycasts() {
    const engine::Vec2 pointer = engine::Input::PointerPosition();
    if (engine::Input::GetPointerDown()) {
        // A touch that landed on a button or a window is the interface's.
        if (engine::Input::PointerCaughtByUi()) return;
        engine::RaycastHit hit;
        if (!CastRay(_movementLayerMask, hit)) return;
        _selectedView = PlugUnderPointer();
        if (!_selectedView) return;
        SetTargetFromHit(hit);
        // A socket announced during an earlier gesture must not catch the newly selected plug.
        _currentAttachementPoint.Reset();
        // Both positions start at the press point, so travel is measured from zero for the pick-up
        // and for the resting check.
        _startingMousePosition = _previousMousePosition = pointer;
        _selectCableTimer = _config->selectCableDelay;
        CableSelected.Raise(_selectedView.Get());
    } else if (engine::Input::GetPointerUp()) {
        _releasedAt = pointer;
        DeselectCable();
        ReleaseCable();
    } else if (engine::Input::GetPointer() && _controlledView) {
        engine::RaycastHit hit;
        // Over the stage's bounds the plug keeps its last goal.
        if (CastRay(_stageBoundsLayerMask, hit)) return;
        if (!CastRay(_movementLayerMask, hit)) return;
        SetTargetFromHit(hit);
        // Runs before _previousMousePosition is updated, because it needs the travel since the
        // last sample. It may release the plug, in which case HandleCableMovement finds none and
        // does nothing this frame.
        CheckAutoconnectCable();
        _previousMousePosition = pointer;
    }
}

// Shared rule of both searches. The callable returns a squared distance, so reach and penalty are
// squared to match. With reach 2 and penalty 1, a plugged plug at squared distance 1 scores 2 and
// loses to a free one at 1.5.
template <class Distance>
CableTipView* InputController::ClosestTip(const Distance& squaredDistanceTo) const {
    CableTipView* chosen = nullptr;
    float best = std::numeric_limits<float>::max();
    const float reach = _config->grabCableTipDistance * _config->grabCableTipDistance;
    const float penalty =
        _config->grabCableAttachedDistancePenalty * _config->grabCableAttachedDistancePenalty;
    for (const auto& ref : _cableTipsOnSegment) {
        CableTipView* tip = ref.Get();
        const AttachementPoint* own = tip ? tip->attachementPoint.Get() : nullptr;
        // Plugs that are gone, have no attachment point of their own or cannot be picked up are
        // left out, so a chosen plug has a point to compare against below.
        if (!own || !own->CanPickUp()) continue;
        float value = squaredDistanceTo(own->GetConnectPosition());
        // A plug in a socket counts as farther away, so a free plug beside it wins.
        if (own->IsAttached()) value += penalty;
        // On a tie the earlier plug wins, except that a free plug beats a plugged one.
        const bool freeBeatsPlugged =
            value == best && chosen && chosen->attachementPoint->IsAttached() && !own->IsAttached();
        // The penalty is already in the value, so it also shortens the reach of a plugged plug:
        // with reach 2 and penalty 1 its squared distance may be 3 at most, against 4 for a free
        // one. A value equal to the reach still counts.
        if ((value >= best && !freeBeatsPlugged) || value > reach) continue;
        chosen = tip;
        best = value;
    }
    return chosen;
}

CableTipView* InputController::SearchForClosestTips(const engine::Vec3& point) const {
    return ClosestTip([&point](const engine::Vec3& p) {
        const engine::Vec3 d = p - point;
        return glm::dot(d, d);
    });
}

CableTipView* InputController::SearchForClosestTips(const engine::Vec3& origin,
                                                    const engine::Vec3& direction) const {
    const float length2 = glm::dot(direction, direction);
    // A zero direction gives no ray and would divide by zero below.
    if (length2 <= 0.0f) return nullptr;
    return ClosestTip([&](const engine::Vec3& p) {
        const engine::Vec3 v = p - origin;
        // Dividing by the squared length lets the direction have any length. From the origin along
        // (0, 0, 2), a plug at (1, 0, 3) gives 6 / 4 = 1.5, so the closest point is (0, 0, 3) and
        // the squared distance 1. The clamp at zero measures plugs behind the origin to the origin
        // itself.
        const engine::Vec3 closest = origin + direction * std::max(0.0f, glm::dot(v, direction) / length2);
        const engine::Vec3 d = p - closest;
        return glm::dot(d, d);
    });
}

// Used by both the press and the aim mark, so the marked plug and the one a press takes follow the
// same rule.
CableTipView* InputController::PlugUnderPointer() {
    engine::RaycastHit hit;
    if (!CastRay(_movementLayerMask, hit)) return nullptr;
    const engine::Camera* camera = _mainCamera.Get();
    if (!camera) return SearchForClosestTips(hit.point);
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::PointerPosition());
    return SearchForClosestTips(ray.origin, ray.direction);
}

void InputController::HandleGrabbingCables() {
    if (!_selectedView || _controlledView) return;
    // Travel is taken from the press point, not from the last frame, so a slow drag adds up until
    // it passes the threshold.
    if (FingerTravel(engine::Input::PointerPosition(), _startingMousePosition) >
        _config->selectCableMoveThreshold) {
        PickUp();
    } else if (_selectCableTimer > 0.0f) {
        // The frame of the press already counts. With a delay of 0.25 and frames of 0.1 seconds,
        // the third frame reaches -0.05 and picks the plug up. A delay of zero never enters this
        // branch, leaving finger travel as the only trigger.
        _selectCableTimer -= engine::Time::DeltaTime();
        if (_selectCableTimer <= 0.0f) PickUp();
    }
}

// Needs a live _selectedView, which HandleGrabbingCables has checked. The selection stays set
// beside the hold, and movement is enabled before listeners hear of the pick-up.
void InputController::PickUp() {
    _controlledView = _selectedView;
    CableTipView* tip = _controlledView.Get();
    tip->EnableMovement();
    CablePickedUp.Raise(tip);
}

// The event carries the finger's target even while the plug hovers at a socket, so listeners
// follow the finger and not the snapped pose.
void InputController::HandleCableMovement() {
    CableTipView* tip = _controlledView.Get();
    if (!tip) return;
    AttachementPoint* socket = _currentAttachementPoint.Get();
    if (socket && tip->CanAttach()) {
        // The hover point lies behind the connect position along the socket's forward axis: a
        // socket at (0, 0, 5) facing +Z with a distance of 1 gives (0, 0, 4).
        const engine::Vec3 hover =
            socket->GetConnectPosition() -
            socket->GetAttachementPointTransform()->Forward() * _cableConfig->premagnetDistance;
        tip->SetSnapPoint(hover, socket->GetConnectRotation());
    } else {
        tip->SetMovePoint(_targetMovePoint, _inputNormal);
    }
    // The socket controller answers at once; a newly announced socket is used from the next frame.
    CableTargetPositionChanged.Raise(tip, _targetMovePoint);
}

void InputController::CheckAutoconnectCable() {
    AttachementPoint* socket = _currentAttachementPoint.Get();
    if (!socket) {
        // Resting time counts only over a socket; losing it starts the count again.
        _autoconnectCableTimer = 0.0f;
        return;
    }
    CableTipView* tip = _controlledView.Get();
    if (socket->disableAutoAttaching || (tip && !tip->CanAttach())) return;
    // Resting is a speed (screen heights per second), not a distance per frame: a slow frame rate does
    // not make a finger that is moving along count as resting, nor a fast one the other way round.
    const float step = engine::Time::DeltaTime();
    // Travel of 0.01 screen heights in 0.02 seconds is a speed of 0.5. A zero time step would
    // divide by zero, so it is read as no movement and adds nothing to the timer.
    const float speed =
        step > 0.0f ? FingerTravel(engine::Input::PointerPosition(), _previousMousePosition) / step : 0.0f;
    if (speed < _config->autoconnectingFingerMoveThreshold)
        _autoconnectCableTimer += step;
    else
        _autoconnectCableTimer = 0.0f;
    if (_autoconnectCableTimer >= _config->autoconnectingFingerStayTime) {
        // The finger is still down here, but with both references empty the rest of the gesture
        // moves nothing; another plug needs a new press.
        DeselectCable();
        ReleaseCable();
        _autoconnectCableTimer = 0.0f;
    }
}

void InputController::DeselectCable() {
    CableTipView* tip = _selectedView.Get();
    if (!tip) return;
    // Raised before the reset, so listeners can still read the plug from GetSelectedView.
    CableDeselected.Raise(tip);
    _selectedView.Reset();
}

// Does nothing with an empty hand, so callers need not check. The reset comes last because
// CheckAndConnectAttachementPoints reads _controlledView, and CableReleased is raised after the
// attach attempt so listeners see its result.
void InputController::ReleaseCable() {
    CableTipView* tip = _controlledView.Get();
    if (!tip) return;
    tip->DisableMovement();
    CheckAndConnectAttachementPoints();
    CableReleased.Raise(tip);
    _controlledView.Reset();
}

void InputController::CheckAndConnectAttachementPoints() {
    CableTipView* tip = _controlledView.Get();
    AttachementPoint* socket = _currentAttachementPoint.Get();
    if (tip && socket && tip->CanAttach()) tip->AttachToPoint(socket);
}

// Runs during static initialization, registering the type by name; the two config pointers are
// filled by injection, not by OnCreate.
const bool InputController::_registered = [] {
    engine::RegisterComponent<InputController>("InputController")
        .Inject(&InputController::_config, "_config")
        .Inject(&InputController::_cableConfig, "_cableConfig");
    return true;
}();

}  // namespace game
