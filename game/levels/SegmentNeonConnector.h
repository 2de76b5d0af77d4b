#pragma once
// The connector behind a segment where its long neon cable starts. It owns the segment's short cables
// and, at every spawn, gives each target box that wants one the nearest free short cable.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class ElectroColorTarget;
class SegmentTargetToNeonCable;
class SegmentView;

class SegmentNeonConnector : public engine::Component {
public:
    void AttachCablesToTargetsInSegment(SegmentView* segment);
    void LitUpAllCables();

    const std::vector<engine::Ref<SegmentTargetToNeonCable>>& GetCables() const { return _cables; }
    const std::vector<engine::Ref<ElectroColorTarget>>& GetAttachableTargets() const {
        return _attachableTargets;
    }

private:
    std::vector<engine::Ref<SegmentTargetToNeonCable>> _cables;
    std::vector<engine::Ref<ElectroColorTarget>> _attachableTargets;  // the spawned segment's, not ours

    static const bool _registered;
};

}  // namespace game
