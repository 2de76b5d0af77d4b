#pragma once
// The events of CustomizeNeonEditButton, held apart from it so that other features can listen without
// including it. CustomizeNeonEditButton derives from this struct, so CustomizeNeonEditButton::<event> names
// the same event.
#include "engine/core/Event.h"

namespace game {

struct CustomizeNeonEditButtonEvents {
    static inline engine::Event<int> NeonEditRequested;
};

}  // namespace game
