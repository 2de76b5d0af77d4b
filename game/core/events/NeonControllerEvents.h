#pragma once
// The events of NeonController, held apart from it so that other features can listen without
// including it. NeonController derives from this struct, so NeonController::<event> names the same event.
#include "engine/core/Event.h"

namespace game {

class NeonConfig;

struct NeonControllerEvents {
    static inline engine::Event<NeonConfig*> NeonSpawned;
};

}  // namespace game
