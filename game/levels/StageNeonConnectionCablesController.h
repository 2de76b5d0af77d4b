#pragma once
// Holds the alternative layouts of neon connection cables in the stage scene and, at every spawn,
// shows the layout(s) with one long cable per segment of the new stage and hides the rest.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class SegmentView;
class StageNeonConnectionCablesSet;

class StageNeonConnectionCablesController : public engine::Component {
public:
    void OnCreate() override;

    void OnSegmentsSpawned(const std::vector<SegmentView*>& segments);

    const std::vector<engine::Ref<StageNeonConnectionCablesSet>>& GetCableSets() const { return _cableSets; }

private:
    std::vector<engine::Ref<StageNeonConnectionCablesSet>> _cableSets;

    static const bool _registered;
};

}  // namespace game
