#pragma once
// Lights a power-box model up through its animator's bool "LitUp": either following its box's own
// satisfied state, or (animateOnlyOnStageFinish) only once the box's segment is finished.
#include "engine/render/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class ElectroColorTarget;
class SegmentView;

class SkinPowerBoxAnimationController : public engine::Component {
public:
    static constexpr const char* kLitUpParameter = "LitUp";

    bool animateOnlyOnStageFinish = false;

    void OnCreate() override;

    void OnSegmentFinished(SegmentView* segment, int segmentIndex);
    void OnTargetFinishedChanged(bool finished);

private:
    engine::Ref<ElectroColorTarget> _parentTarget;
    engine::Ref<SegmentView> _parentSegment;
    engine::Ref<engine::Animator> _animator;
    // What OnCreate subscribed to, so that OnDestroy removes exactly that.
    bool _listensToSegments = false;

    static const bool _registered;
};

}  // namespace game
