#pragma once
// An editing aid in segment templates (a frame showing the board's extent). It removes its own object
// when first activated, so it never takes part in play.
#include "engine/scene/Component.h"

namespace game {

class SegmentDebugFrameView : public engine::Component {
public:
    void OnStart() override;
};

}  // namespace game
