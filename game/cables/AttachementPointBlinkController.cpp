/*
 * Turns the socket controller's announcements into a blink on one socket visual. Each instance
 * hears the same event and compares the announced point with the one found above it in the
 * hierarchy, so a change of socket switches the old visual off and the new one on without either
 * knowing of the other.
 */
#include "game/cables/AttachementPointBlinkController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/cables/AttachementPoint.h"
#include "game/cables/BlinkMaterials.h"
#include "game/core/events/AttachementPointsControllerEvents.h"

namespace game {

void AttachementPointBlinkController::OnCreate() {
    engine::GameObject& self = GetGameObject();
    if (!self.ActiveInHierarchy()) return;
    _meshRenderer = self.GetComponent<engine::Renderer>();
    _parentAttachementPoint = self.GetComponentInParent<AttachementPoint>(true);
    AttachementPointsControllerEvents::ClosestAttachementPointChanged.Add(
        this, &AttachementPointBlinkController::OnClosestAttachementPointChanged);
}

void AttachementPointBlinkController::ToggleBlinking(bool shouldBlink) {
    SetBlinkOnMaterials(_meshRenderer.Get(), shouldBlink);
}

void AttachementPointBlinkController::OnClosestAttachementPointChanged(AttachementPoint* point) {
    // A null announcement stops the blink. Without the first test, a visual with no point above it
    // would match null and start blinking.
    ToggleBlinking(point && point == _parentAttachementPoint.Get());
}

const bool AttachementPointBlinkController::_registered = [] {
    engine::RegisterComponent<AttachementPointBlinkController>("AttachementPointBlinkController");
    return true;
}();

}  // namespace game
