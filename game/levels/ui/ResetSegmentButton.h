#pragma once
// The gameplay overlay's reset button: usable from each segment start to that segment's finish; a
// click asks to put the segment back the way it started.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/ResetSegmentButtonEvents.h"

namespace engine {
class Button;
}

namespace game {

class SegmentView;

class ResetSegmentButton : public engine::Component, public ResetSegmentButtonEvents {
public:
    void OnCreate() override;

    void OnButtonClicked() { ResetSegmentRequested.Raise(); }
    void OnSegmentStarted(SegmentView* segment, int index);
    void OnSegmentFinished(SegmentView* segment, int index);

private:
    engine::Ref<engine::Button> _button;

    static const bool _registered;
};

}  // namespace game
