#include "game/cables/LostCableController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/GameObject.h"
#include "game/cables/CableTipView.h"
#include "game/cables/CableView.h"
#include "game/core/IResetable.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/levels/SegmentView.h"

namespace game {

void LostCableController::OnCreate() {
    SegmentsControllerEvents::SegmentStarted.Add(this, &LostCableController::OnSegmentStarted);
}

void LostCableController::OnSegmentStarted(SegmentView* segment, int) {
    _cablesOnSegment.clear();
    _bounds = {};
    if (!segment) return;
    _bounds = BoardBounds::Of(segment->GetGameObject());
    for (CableView* cable : segment->GetGameObject().GetComponentsInChildren<CableView>(true))
        _cablesOnSegment.push_back({engine::Ref<CableView>(cable), 0.0f});
}

bool LostCableController::IsHeld(const CableView& cable) {
    for (const CableTipView* tip : cable.GetTips())
        if (tip && tip->IsMoving()) return true;
    return false;
}

bool LostCableController::IsOutOfBoard(const CableView& cable) const {
    if (!_bounds.valid) return false;
    const float killHeight = _bounds.floorTop - kKillDepth;
    // A plug in hand is kept inside the walls and its cable hangs from it, so a flick can swing the
    // tail out over a wall for a moment; only a fall below the floor loses a held cable.
    const bool held = IsHeld(cable);
    for (const auto& ref : cable.GetCableJoints()) {
        const engine::RigidBody* body = ref.Get();
        if (!body) continue;
        const engine::Vec3 p = body->GetTransform().Position();
        if (p.y < killHeight || (!held && !_bounds.Contains(p, kOutsideMargin))) return true;
    }
    return false;
}

void LostCableController::OnUpdate() {
    for (Watched& watched : _cablesOnSegment) {
        CableView* cable = watched.cable.Get();
        // A cut cable is hidden; the laser's restart brings it back.
        if (!cable || !cable->GetGameObject().ActiveInHierarchy()) {
            watched.outsideTime = 0.0f;
            continue;
        }
        if (!IsOutOfBoard(*cable)) {
            watched.outsideTime = 0.0f;
            continue;
        }
        watched.outsideTime += engine::Time::DeltaTime();
        if (watched.outsideTime >= kGraceTime) {
            watched.outsideTime = 0.0f;
            ReturnCable(*cable);
        }
    }
}

void LostCableController::ReturnCable(CableView& cable) {
    ++_returnedCount;
    CableReturned.Raise(&cable);
    // Out of any socket and any magnet first, then every body back in its start pose.
    for (CableTipView* tip : cable.GetTips()) tip->StopAllMotion();
    for (engine::Component* component : cable.GetGameObject().GetComponentsInChildren<engine::Component>())
        if (auto* resetable = dynamic_cast<IResetable*>(component)) resetable->ResetObject();
    cable.ShowReturnCue();
}

const bool LostCableController::_registered = [] {
    engine::RegisterComponent<LostCableController>("LostCableController");
    return true;
}();

}  // namespace game
