#pragma once
// The events of NeonSetsButton, held apart from it so that other features can listen without
// including it. NeonSetsButton derives from this struct, so NeonSetsButton::<event> names the same event.
#include "engine/core/Event.h"

namespace game {

struct NeonSetsButtonEvents {
    static inline engine::Event<> RequestNeonSetsOpen;
};

}  // namespace game
