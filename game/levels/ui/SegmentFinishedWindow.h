#pragma once
// The segment result between two segments: opens (with the "game_win" advert and the native advert)
// while the segment controller waits for the player's confirmation, and closes when the next segment
// starts.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class SegmentView;
class Window;

class SegmentFinishedWindow : public engine::Component {
public:
    void OnCreate() override;

    void OnSegmentMoveToNext();
    void OnSegmentStarted(SegmentView* segment, int index);

private:
    engine::Ref<Window> _targetWindow;

    static const bool _registered;
};

}  // namespace game
