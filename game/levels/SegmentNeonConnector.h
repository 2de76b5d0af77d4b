#pragma once
// The connector behind a segment where its long neon cable starts. It owns the segment's short cables
// and, at every spawn, gives each target box that wants one the nearest free short cable.
#include <vector>

#include "engine/scene/Component.h"

namespace game {

class ElectroColorTarget;
class SegmentTargetToNeonCable;
class SegmentView;

class SegmentNeonConnector : public engine::Component {
public:
    void AttachCablesToTargetsInSegment(SegmentView* segment);
    void LitUpAllCables();

    const std::vector<SegmentTargetToNeonCable*>& GetCables() const { return _cables; }
    const std::vector<ElectroColorTarget*>& GetAttachableTargets() const { return _attachableTargets; }

private:
    std::vector<SegmentTargetToNeonCable*> _cables;
    std::vector<ElectroColorTarget*> _attachableTargets;

    static const bool _registered;
};

}  // namespace game
