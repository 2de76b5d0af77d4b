/*
 * Handles one group of cables as a unit: counts them, shows them attached to a stage's boards, or
 * hides them. Each entry point calls Prewarm first, so callers need no set order.
 */
#include "game/levels/StageNeonConnectionCablesSet.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/levels/SegmentNeonConnector.h"
#include "game/levels/StageNeonConnectionCableView.h"

namespace game {

void StageNeonConnectionCablesSet::Prewarm() {
    // The cached object doubles as the done flag, so the search runs once even if it found no
    // cables; cables added later are not picked up.
    if (_gameobjectCached) return;
    _gameobjectCached = &GetGameObject();
    const std::vector<StageNeonConnectionCableView*> cables =
        _gameobjectCached->GetComponentsInChildren<StageNeonConnectionCableView>(true);
    _cables.assign(cables.begin(), cables.end());
}

int StageNeonConnectionCablesSet::GetConnectedCablesAmount() {
    Prewarm();
    return static_cast<int>(_cables.size());
}

void StageNeonConnectionCablesSet::ShowAndAttach(const std::vector<SegmentView*>& segments) {
    Prewarm();
    // Activating the object lets its cables subscribe to the segment events that follow the spawn.
    _gameobjectCached->SetActive(true);
    for (const engine::Ref<StageNeonConnectionCableView>& ref : _cables) {
        StageNeonConnectionCableView* cable = ref.Get();
        if (!cable) continue;
        const int index = cable->segmentIndex;
        // With 3 segments the valid indices are 0 to 2. Matching counts alone do not ensure this,
        // as a layout of 3 cables may still hold an index of 3.
        if (index < 0 || index >= static_cast<int>(segments.size())) {
            // A layout fault: the cable stays as it is rather than reaching past the stage's boards.
            engine::Log::Warning("Neon cable " + cable->GetGameObject().Path() + " has segmentIndex " +
                                 std::to_string(index) + " but the stage has " +
                                 std::to_string(segments.size()) + " segments");
            continue;
        }
        if (SegmentNeonConnector* connector = cable->GetAssosiatedNeonConnector())
            connector->AttachCablesToTargetsInSegment(segments[index]);
        // Clears the colour armed for the previous stage, so the cable stays dark until its new
        // segment starts and the cable is lit.
        cable->ResetColorToBlack();
    }
}

void StageNeonConnectionCablesSet::Hide() {
    Prewarm();
    _gameobjectCached->SetActive(false);
}

const bool StageNeonConnectionCablesSet::_registered = [] {
    engine::RegisterComponent<StageNeonConnectionCablesSet>("StageNeonConnectionCablesSet");
    return true;
}();

}  // namespace game
