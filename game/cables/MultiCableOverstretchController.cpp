/*
 * Records the cables beneath its object and the plugs of each at creation, subscribes to their
 * over-stretch events, and answers plug lookups from that record.
 */
#include "game/cables/MultiCableOverstretchController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/cables/CableTipView.h"
#include "game/cables/CableView.h"

namespace game {

void MultiCableOverstretchController::OnCreate() {
    for (CableView* cable : GetGameObject().GetComponentsInChildren<CableView>(true)) {
        _cablesViews.emplace_back(cable);
        _cableTipsInCables[cable] = cable->GetGameObject().GetComponentsInChildren<CableTipView>(true);
        cable->Overstretched.Add(this, &MultiCableOverstretchController::OnCableOverstretched);
    }
}

const std::vector<CableTipView*>& MultiCableOverstretchController::GetTipsOf(CableView* cable) const {
    // The function returns a reference, so the empty answer for an unknown cable needs an object
    // that outlives the call.
    static const std::vector<CableTipView*> none;
    // Using find keeps a lookup from adding an entry for an unknown cable.
    auto it = _cableTipsInCables.find(cable);
    return it == _cableTipsInCables.end() ? none : it->second;
}

void MultiCableOverstretchController::OnCableOverstretched(CableView*) {}

const bool MultiCableOverstretchController::_registered = [] {
    engine::RegisterComponent<MultiCableOverstretchController>("MultiCableOverstretchController");
    return true;
}();

}  // namespace game
