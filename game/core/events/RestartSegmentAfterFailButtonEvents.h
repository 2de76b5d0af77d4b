#pragma once
// The events of RestartSegmentAfterFailButton, held apart from it so that other features can listen without
// including it. RestartSegmentAfterFailButton derives from this struct, so
// RestartSegmentAfterFailButton::<event> names the same event.
#include "engine/core/Event.h"

namespace game {

struct RestartSegmentAfterFailButtonEvents {
    static inline engine::Event<> RestartRequested;
};

}  // namespace game
