#pragma once
// The events of LostCableController, held apart from it so that other features can listen without
// including it. LostCableController derives from this struct, so LostCableController::<event> names the same
// event.
#include "engine/core/Event.h"

namespace game {

class CableView;

struct LostCableControllerEvents {
    // A cable was brought back; raised before its bodies are placed, so whoever holds it lets go.
    static inline engine::Event<CableView*> CableReturned;
};

}  // namespace game
