#pragma once
// The gameplay overlay's skip button: offered at a segment start only when the skip advert is ready
// (readiness is asked there and nowhere else), hidden when the segment finishes. A click asks for the
// rewarded advert; whether the segment is skipped depends on the advert's outcome.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/SkipSegmentButtonEvents.h"
#include "game/platform/RewardedVideoType.h"

namespace engine {
class Button;
class CanvasGroup;
}  // namespace engine

namespace game {

class SegmentView;

class SkipSegmentButton : public engine::Component, public SkipSegmentButtonEvents {
public:
    void OnCreate() override;

    void OnButtonClicked() { SkipSegmentForAdRequested.Raise(); }
    void OnSegmentsStarted(SegmentView* segment, int index);
    void OnSegmentFinished(SegmentView* /*segment*/, int /*index*/) { SetShown(false); }

    bool IsShown() const { return _shown; }

private:
    void SetShown(bool shown);

    engine::Ref<engine::Button> _button;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _shown = false;

    static const bool _registered;
};

}  // namespace game
