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
    engine::CanvasGroup* finishedState = nullptr;
    engine::CanvasGroup* currentState = nullptr;
    engine::CanvasGroup* lockedState = nullptr;
    int segmentId = 0;

    void OnCreate() override;

    // The first segment starts as the current one, every later one locked.
    void SetUp(int index);
    void MarkAsFinished() { Show(finishedState); }
    void MarkAsCurrent() { Show(currentState); }
    void MarkAsLocked() { Show(lockedState); }

    void OnSegmentsProgressChanged(int current, int total);

private:
    // Exactly one of the three groups is seen.
    void Show(engine::CanvasGroup* shown);

    static const bool _registered;
};

}  // namespace game
