#include "game/levels/StageNeonConnectionCablesController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/levels/StageNeonConnectionCablesSet.h"

namespace game {

void StageNeonConnectionCablesController::OnCreate() {
    _cableSets = GetGameObject().GetComponentsInChildren<StageNeonConnectionCablesSet>(true);
    SegmentsControllerEvents::SegmentsSpawned.Add(this,
                                                  &StageNeonConnectionCablesController::OnSegmentsSpawned);
}

void StageNeonConnectionCablesController::OnSegmentsSpawned(const std::vector<SegmentView*>& segments) {
    const int count = static_cast<int>(segments.size());
    for (StageNeonConnectionCablesSet* set : _cableSets) {
        if (set->GetConnectedCablesAmount() == count)
            set->ShowAndAttach(segments);
        else
            set->Hide();
    }
}

const bool StageNeonConnectionCablesController::_registered = [] {
    engine::RegisterComponent<StageNeonConnectionCablesController>("StageNeonConnectionCablesController");
    return true;
}();

}  // namespace game
