#pragma once
// Makes a plug's visual blink while the plug is selected (from the press on, before it is picked up)
// and while its own point is the announced socket. Set up only when its object is shown at creation.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Renderer;
}

namespace game {

class AttachementPoint;
class CableTipView;

class CableTipBlinkController : public engine::Component {
public:
    void OnCreate() override;

    // "_Animate" 1 or 0 on every material of the visual, unless blinking is switched off for testers.
    void ToggleBlinking(bool shouldBlink);

    void OnCablePickedUp(CableTipView* tip);
    void OnCableReleased(CableTipView* tip);
    void OnApprochedAttachementPointChanged(AttachementPoint* point);

    bool IsGrabbed() const { return _grabbed; }

private:
    engine::Ref<engine::Renderer> _meshRenderer;
    engine::Ref<CableTipView> _parentCableTip;
    engine::Ref<AttachementPoint> _parentAttachementPoint;
    bool _grabbed = false;

    static const bool _registered;
};

}  // namespace game
