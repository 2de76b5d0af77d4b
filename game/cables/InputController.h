#pragma once
// Turns the player's finger into cable play. A press picks the nearest plug of the running segment
// within reach of the finger; moving the finger, or keeping it pressed long enough, picks the plug up
// and it follows the finger over the board; over a socket in reach it hovers there; releasing the
// finger (or resting it over a socket) drops it, into the socket if one is targeted. Only the primary
// pointer is read, and gestures that began on the interface are left to the interface.
//
// Every frame, while grabbing is allowed: pointer handling, then the pick-up check, then movement.
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/InputControllerEvents.h"

namespace engine {
class Camera;
}

namespace game {

class AttachementPoint;
class CableConfig;
class CableTipView;
class CableView;
class InputConfig;
class SegmentView;

class InputController : public engine::Component, public InputControllerEvents {
public:
    void OnCreate() override;
    void OnUpdate() override;

    void OnClosestAttachementPointChanged(AttachementPoint* point);
    void OnSegmentStarted(SegmentView* segment, int segmentIndex);
    void OnSegmentFinished(SegmentView* segment, int segmentIndex);
    void OnSegmentRestarted(bool sendEvent);
    // A laser cut a cable: whatever is in hand is let go and grabbing stops.
    void OnCableDamaged(CableView* cable);
    // A lost cable was brought back: a plug of it in hand is let go, into no socket.
    void OnCableReturned(CableView* cable);
    // The settings window blocks the board while it is open.
    void OnInputBlockRequested(bool blocked);

    // The plug a press whose ray hit `point` chooses: the smallest squared distance (a plug in a socket
    // penalised) within reach, the earlier one on a tie; none when nothing is in reach.
    CableTipView* SearchForClosestTips(const engine::Vec3& point) const;
    // The plug a press along this ray (from the camera through the finger) chooses: the same rule, with
    // each plug's distance taken to the ray itself, so that a plug raised above the floor (in a box's
    // socket) is as easy to take as one lying on it.
    CableTipView* SearchForClosestTips(const engine::Vec3& origin, const engine::Vec3& direction) const;
    void DeselectCable();
    void ReleaseCable();

    bool CanGrabCables() const { return _canGrabCables; }
    CableTipView* GetSelectedView() const { return _selectedView.Get(); }
    CableTipView* GetControlledView() const { return _controlledView.Get(); }
    // The plug a press would take now (or the one in hand), marked on the board.
    CableTipView* GetAimedView() const { return _aimedView.Get(); }
    AttachementPoint* GetCurrentAttachementPoint() const { return _currentAttachementPoint.Get(); }
    const engine::Vec3& GetTargetMovePoint() const { return _targetMovePoint; }
    std::vector<CableTipView*> GetCableTipsOnSegment() const;
    // The finger-travel measure: the distance between two pointer positions as a share of the screen's
    // height, so that one gesture measures the same on a small window and on a tall phone.
    static float FingerTravel(const engine::Vec2& a, const engine::Vec2& b);

private:
    void HandleRaycasts();
    void HandleGrabbingCables();
    void HandleCableMovement();
    void HandleAim();
    void SetAimedView(CableTipView* tip);
    void CheckAutoconnectCable();
    void CheckAndConnectAttachementPoints();
    void PickUp();
    bool CastRay(unsigned layerMask, engine::RaycastHit& hit);
    // The plug a press where the pointer is now would take (none when the ray meets no floor).
    CableTipView* PlugUnderPointer();
    template <class Distance>
    CableTipView* ClosestTip(const Distance& squaredDistanceTo) const;
    void SetTargetFromHit(const engine::RaycastHit& hit);

    InputConfig* _config = nullptr;
    CableConfig* _cableConfig = nullptr;

    engine::Ref<engine::Camera> _mainCamera;
    engine::RaycastHit _hit;
    unsigned _movementLayerMask = 0;
    unsigned _stageBoundsLayerMask = 0;
    engine::Vec3 _targetMovePoint{0.0f};
    engine::Vec3 _inputNormal{0.0f, 1.0f, 0.0f};
    bool _canGrabCables = false;
    std::vector<engine::Ref<CableTipView>> _cableTipsOnSegment;
    engine::Ref<CableTipView> _selectedView;
    engine::Ref<CableTipView> _controlledView;
    engine::Ref<CableTipView> _aimedView;
    // Where the finger was lifted: a touch screen keeps reporting that place, which must not aim.
    engine::Vec2 _releasedAt{-1.0f};
    engine::Ref<AttachementPoint> _currentAttachementPoint;
    engine::Vec2 _startingMousePosition{0.0f};
    engine::Vec2 _previousMousePosition{0.0f};
    float _selectCableTimer = 0.0f;
    float _autoconnectCableTimer = 0.0f;

    static const bool _registered;
};

}  // namespace game
