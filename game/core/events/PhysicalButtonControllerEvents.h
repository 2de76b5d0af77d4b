#pragma once
// The events of PhysicalButtonController, held apart from it so that other features can listen without
// including it. PhysicalButtonController derives from this struct, so PhysicalButtonController::<event> names
// the same event.
#include "engine/core/Event.h"
#include "engine/input/KeyCode.h"

namespace game {

struct PhysicalButtonControllerEvents {
    static inline engine::Event<engine::KeyCode> ButtonPressed;
};

}  // namespace game
