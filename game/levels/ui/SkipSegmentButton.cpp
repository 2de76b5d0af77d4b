/*
 * Offers the skip button for one segment at a time. SegmentStarted asks the publisher bridge about
 * the advert, shows or hides the button to match and reports the result through events;
 * SegmentFinished hides it again. Clicks go out as SkipSegmentForAdRequested.
 */
#include "game/levels/ui/SkipSegmentButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/platform/PublisherBridge.h"

namespace game {

void SkipSegmentButton::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    _canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
    if (engine::Button* button = _button.Get()) button->OnClick.Add(this, [this] { OnButtonClicked(); });
    SegmentsControllerEvents::SegmentStarted.Add(this, &SkipSegmentButton::OnSegmentsStarted);
    SegmentsControllerEvents::SegmentFinished.Add(this, &SkipSegmentButton::OnSegmentFinished);
    SetShown(false);
}

void SkipSegmentButton::OnSegmentsStarted(SegmentView* /*segment*/, int /*index*/) {
    const bool ready = PublisherBridge::Current().IsAdReady("pass_mfzs");
    SetShown(ready);
    if (ready) SkipSegmentAdShow.Raise();
    // Raised with either answer, unlike SkipSegmentAdShow, so listeners also learn of a start at
    // which the button was not offered.
    SkipSegmentLocation.Raise(RewardedVideoType::SkipSegment, ready);
}

void SkipSegmentButton::SetShown(bool shown) {
    // Kept even without a CanvasGroup, so IsShown reports the wanted state and not what is drawn.
    _shown = shown;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetShown(shown);
}

const bool SkipSegmentButton::_registered = [] {
    engine::RegisterComponent<SkipSegmentButton>("SkipSegmentButton");
    return true;
}();

}  // namespace game
