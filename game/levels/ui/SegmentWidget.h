#pragma once
// One marker of the row above the board: finished, current or locked. It follows the segment count
// of the running stage; a marker never goes back to locked, and a restarted segment changes nothing.
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
}

namespace game {

class SegmentWidget : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> finishedState;
    engine::Ref<engine::CanvasGroup> currentState;
    engine::Ref<engine::CanvasGroup> lockedState;
    int segmentId = 0;

    void OnCreate() override;

    // The first segment starts as the current one, every later one locked.
    void SetUp(int index);
    void MarkAsFinished() { Show(finishedState.Get()); }
    void MarkAsCurrent() { Show(currentState.Get()); }
    void MarkAsLocked() { Show(lockedState.Get()); }

    void OnSegmentsProgressChanged(int current, int total);

private:
    // Exactly one of the three groups is seen.
    void Show(engine::CanvasGroup* shown);

    static const bool _registered;
};

}  // namespace game
