/*
 * Two panel events flip _hiding, and while it is set the group's alpha is forced to zero after
 * each update.
 */
#include "game/debug/DebugWindowHideController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/events/DebugControlPanelEvents.h"

namespace game {

void DebugWindowHideController::OnCreate() {
    _group = GetGameObject().GetComponent<engine::CanvasGroup>();
    DebugControlPanelEvents::RequestHideUI.Add(this, &DebugWindowHideController::OnRequestHideUI);
    DebugControlPanelEvents::RequestShowUI.Add(this, &DebugWindowHideController::OnRequestShowUI);
}

void DebugWindowHideController::OnAfterUpdate() {
    if (!_hiding) return;
    // Written again each time, since the group's own logic may have raised the opacity in between;
    // no earlier value is kept for restoring.
    if (engine::CanvasGroup* group = _group.Get()) group->alpha = 0.0f;
}

const bool DebugWindowHideController::_registered = [] {
    engine::RegisterComponent<DebugWindowHideController>("DebugWindowHideController");
    return true;
}();

}  // namespace game
