/*
 * Blinks a plug's visual for either of two reasons, its selection or an announcement of its own
 * point. The grabbed flag remembers the selection, so that an announcement about another point can
 * fall back on it. The handlers named for pick-up and release are subscribed to the selected and
 * deselected events.
 */
#include "game/cables/CableTipBlinkController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/BlinkMaterials.h"
#include "game/cables/CableTipView.h"
#include "game/core/events/AttachementPointsControllerEvents.h"
#include "game/core/events/InputControllerEvents.h"

namespace game {

void CableTipBlinkController::OnCreate() {
    engine::GameObject& self = GetGameObject();
    if (!self.ActiveInHierarchy()) return;
    _meshRenderer = self.GetComponent<engine::Renderer>();
    _parentCableTip = self.GetComponentInParent<CableTipView>(true);
    engine::Transform* parent = GetTransform().Parent();
    // The point is not an ancestor of the visual, so the search goes two levels up and then down
    // through the children. With no grandparent the reference stays empty and the selection alone
    // drives the blink. Moving the visual to another depth changes where the search starts.
    if (engine::Transform* grandparent = parent ? parent->Parent() : nullptr)
        _parentAttachementPoint = grandparent->GetGameObject().GetComponentInChildren<AttachementPoint>(true);
    InputControllerEvents::CableSelected.Add(this, &CableTipBlinkController::OnCablePickedUp);
    InputControllerEvents::CableDeselected.Add(this, &CableTipBlinkController::OnCableReleased);
    AttachementPointsControllerEvents::ClosestAttachementPointChanged.Add(
        this, &CableTipBlinkController::OnApprochedAttachementPointChanged);
}

void CableTipBlinkController::ToggleBlinking(bool shouldBlink) {
    SetBlinkOnMaterials(_meshRenderer.Get(), shouldBlink);
}

void CableTipBlinkController::OnCablePickedUp(CableTipView* tip) {
    // The null test matters: a visual with no plug above it would otherwise match a null tip.
    if (!tip || tip != _parentCableTip.Get()) return;
    ToggleBlinking(true);
    _grabbed = true;
}

void CableTipBlinkController::OnCableReleased(CableTipView* tip) {
    if (!tip || tip != _parentCableTip.Get()) return;
    ToggleBlinking(false);
    _grabbed = false;
}

void CableTipBlinkController::OnApprochedAttachementPointChanged(AttachementPoint* point) {
    // Null and other sockets both end in the fallback. A selected plug therefore keeps blinking
    // while the announced socket changes or clears, and an unselected one goes dark once its own
    // point is no longer the announced one.
    if (point && point == _parentAttachementPoint.Get())
        ToggleBlinking(true);
    else
        ToggleBlinking(_grabbed);
}

const bool CableTipBlinkController::_registered = [] {
    engine::RegisterComponent<CableTipBlinkController>("CableTipBlinkController");
    return true;
}();

}  // namespace game
