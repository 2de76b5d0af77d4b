#pragma once
// The events of ResetSegmentButton, held apart from it so that other features can listen without
// including it. ResetSegmentButton derives from this struct, so ResetSegmentButton::<event> names the same
// event.
#include "engine/core/Event.h"

namespace game {

struct ResetSegmentButtonEvents {
    static inline engine::Event<> ResetSegmentRequested;
};

}  // namespace game
