#pragma once
// The events of InputController, held apart from it so that other features can listen without
// including it. InputController derives from this struct, so InputController::<event> names the same event.
#include "engine/core/Event.h"
#include "engine/math/Types.h"

namespace game {

class CableTipView;

struct InputControllerEvents {
    static inline engine::Event<CableTipView*> CableSelected;
    static inline engine::Event<CableTipView*> CablePickedUp;
    static inline engine::Event<CableTipView*, engine::Vec3> CableTargetPositionChanged;
    static inline engine::Event<CableTipView*> CableDeselected;
    static inline engine::Event<CableTipView*> CableReleased;
};

}  // namespace game
