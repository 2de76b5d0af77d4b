#pragma once
// Opens a target box when its segment is solved: fires the animator trigger "Open" on the segment's
// AllTargetsAchieved, unless the box is marked to skip the segment-finished show.
#include "engine/render/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class ElectroColorTarget;
class SegmentRoot;
class SegmentView;

class ElectroColorTargetAnimationController : public engine::Component {
public:
    static constexpr const char* kOpenTrigger = "Open";

    void OnCreate() override;

    void OnAllTargetsAchieved(SegmentView* segmentView);

private:
    engine::Ref<engine::Animator> _animatorCached;
    engine::Ref<SegmentRoot> _parentSegment;
    engine::Ref<ElectroColorTarget> _parentTarget;

    static const bool _registered;
};

}  // namespace game
