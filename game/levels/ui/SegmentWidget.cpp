/*
 * Shows one of three interface groups for a single segment of the stage. SetUp gives the marker
 * its index and first look; from then on SegmentsProgressChanged moves it on by comparing the
 * running segment with that index.
 */
#include "game/levels/ui/SegmentWidget.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/events/SegmentsControllerEvents.h"

namespace game {

void SegmentWidget::OnCreate() {
    if (!finishedState || !currentState || !lockedState)
        engine::Log::Error("SegmentWidget " + GetGameObject().Path() +
                           ": finishedState, currentState and lockedState must all name an interface group");
    SegmentsControllerEvents::SegmentsProgressChanged.Add(this, &SegmentWidget::OnSegmentsProgressChanged);
}

void SegmentWidget::SetUp(int index) {
    segmentId = index;
    if (index == 0)
        MarkAsCurrent();
    else
        MarkAsLocked();
}

// With `current` 2, markers 0 and 1 turn finished, marker 2 turns current, and marker 3 matches
// neither branch and keeps its look.
void SegmentWidget::OnSegmentsProgressChanged(int current, int /*total*/) {
    if (current == segmentId)
        MarkAsCurrent();
    else if (segmentId < current)
        MarkAsFinished();
}

void SegmentWidget::Show(engine::CanvasGroup* shown) {
    // Unset references are skipped, so a marker missing a group still switches the others.
    for (engine::CanvasGroup* group : {finishedState.Get(), currentState.Get(), lockedState.Get()})
        if (group) group->alpha = group == shown ? 1.0f : 0.0f;
}

const bool SegmentWidget::_registered = [] {
    engine::RegisterComponent<SegmentWidget>("SegmentWidget")
        .Field("finishedState", &SegmentWidget::finishedState)
        .Field("currentState", &SegmentWidget::currentState)
        .Field("lockedState", &SegmentWidget::lockedState)
        .Field("segmentId", &SegmentWidget::segmentId);
    return true;
}();

}  // namespace game
