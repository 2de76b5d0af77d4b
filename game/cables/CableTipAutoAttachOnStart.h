#pragma once
// Plugs its plug into a given socket by itself shortly after the board appears (cables that start
// connected), and again after every restart of the board. While the socket's object is hidden it
// keeps trying, once per frame.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/IResetable.h"

namespace game {

class AttachementPoint;
class CableTipView;

class CableTipAutoAttachOnStart : public engine::Component, public IResetable {
public:
    static constexpr float kConnectDelay = 0.1f;

    engine::Ref<AttachementPoint> targetPoint;  // none: the plug starts free

    void OnCreate() override;
    void OnUpdate() override;
    void ResetObject() override;

    void ConnectToAttachementPoint();
    bool IsConnected() const { return _connected; }

private:
    engine::Ref<CableTipView> _cableTip;
    float _connectDelay = kConnectDelay;
    bool _connected = false;

    static const bool _registered;
};

}  // namespace game
