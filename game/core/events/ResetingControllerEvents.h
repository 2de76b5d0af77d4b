#pragma once
// The events of ResetingController, held apart from it so that other features can listen without
// including it. ResetingController derives from this struct, so ResetingController::<event> names the same
// event.
#include "engine/core/Event.h"

namespace game {

struct ResetingControllerEvents {
    static inline engine::Event<bool> SegmentRestarted;
};

}  // namespace game
