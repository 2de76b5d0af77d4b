/*
 * Lets the reset button be pressed only while a segment is in play. Segment start and finish
 * events switch its interactable flag, and clicks go to OnButtonClicked.
 */
#include "game/levels/ui/ResetSegmentButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/events/SegmentsControllerEvents.h"

namespace game {

void ResetSegmentButton::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get()) button->OnClick.Add(this, [this] { OnButtonClicked(); });
    SegmentsControllerEvents::SegmentStarted.Add(this, &ResetSegmentButton::OnSegmentStarted);
    SegmentsControllerEvents::SegmentFinished.Add(this, &ResetSegmentButton::OnSegmentFinished);
}

// The segment and index are ignored: whichever segment starts, the button becomes usable.
void ResetSegmentButton::OnSegmentStarted(SegmentView* /*segment*/, int /*index*/) {
    if (engine::Button* button = _button.Get()) button->interactable = true;
}

void ResetSegmentButton::OnSegmentFinished(SegmentView* /*segment*/, int /*index*/) {
    // From here until the next segment starts, the button stays visible but cannot be used.
    if (engine::Button* button = _button.Get()) button->interactable = false;
}

const bool ResetSegmentButton::_registered = [] {
    engine::RegisterComponent<ResetSegmentButton>("ResetSegmentButton");
    return true;
}();

}  // namespace game
