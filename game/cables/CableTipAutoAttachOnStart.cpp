/*
 * Waits out a short delay, then tries each frame until it has asked the plug to attach. The
 * connected flag records that request and not the state of the joint, so a plug pulled out later
 * stays out until ResetObject rearms both the delay and the flag.
 */
#include "game/cables/CableTipAutoAttachOnStart.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/CableTipView.h"

namespace game {

void CableTipAutoAttachOnStart::OnCreate() {
    _cableTip = GetGameObject().GetComponent<CableTipView>();
}

void CableTipAutoAttachOnStart::OnUpdate() {
    if (!targetPoint || _connected) return;
    // The update that uses up the delay still returns. With frames of 0.06 s the delay goes 0.1,
    // 0.04, -0.02, and the third update connects.
    if (_connectDelay > 0.0f) {
        _connectDelay -= engine::Time::DeltaTime();
        return;
    }
    ConnectToAttachementPoint();
}

void CableTipAutoAttachOnStart::ConnectToAttachementPoint() {
    CableTipView* tip = _cableTip.Get();
    // Returning before the flag is set is what makes the next frame try again.
    if (!tip || !targetPoint->GetGameObject().ActiveInHierarchy()) return;
    _connected = true;
    tip->SetSnapPoint(targetPoint->GetConnectPosition(), targetPoint->GetConnectRotation());
    tip->AttachToPoint(targetPoint.Get());
}

void CableTipAutoAttachOnStart::ResetObject() {
    _connectDelay = kConnectDelay;
    _connected = false;
}

const bool CableTipAutoAttachOnStart::_registered = [] {
    engine::RegisterComponent<CableTipAutoAttachOnStart>("CableTipAutoAttachOnStart")
        .Field("targetPoint", &CableTipAutoAttachOnStart::targetPoint);
    return true;
}();

}  // namespace game
