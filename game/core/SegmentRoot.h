#pragma once
// What the features below the levels see of a segment's root: the segment raises AllTargetsAchieved
// once every target in it shows its colour. SegmentView derives from it, so a view inside a segment
// finds it with GetComponentInParent<SegmentRoot> without knowing the levels feature.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace game {

class SegmentView;

class SegmentRoot : public engine::Component {
public:
    engine::Event<SegmentView*> AllTargetsAchieved;
};

}  // namespace game
