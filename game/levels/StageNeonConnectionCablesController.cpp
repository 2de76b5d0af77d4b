/*
 * Matches cable layouts to the size of each new stage. The layouts are gathered once at creation,
 * and every SegmentsSpawned event then walks the list and either shows and attaches a layout or
 * hides it.
 */
#include "game/levels/StageNeonConnectionCablesController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/levels/StageNeonConnectionCablesSet.h"

namespace game {

void StageNeonConnectionCablesController::OnCreate() {
    const std::vector<StageNeonConnectionCablesSet*> sets =
        GetGameObject().GetComponentsInChildren<StageNeonConnectionCablesSet>(true);
    _cableSets.assign(sets.begin(), sets.end());
    SegmentsControllerEvents::SegmentsSpawned.Add(this,
                                                  &StageNeonConnectionCablesController::OnSegmentsSpawned);
}

void StageNeonConnectionCablesController::OnSegmentsSpawned(const std::vector<SegmentView*>& segments) {
    const int count = static_cast<int>(segments.size());
    for (const engine::Ref<StageNeonConnectionCablesSet>& ref : _cableSets) {
        StageNeonConnectionCablesSet* set = ref.Get();
        if (!set) continue;
        // The choice is by exact count: a stage of 3 segments shows layouts with 3 cables and
        // hides those with 2 or 4. If none matches, all are hidden.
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
