#pragma once
// The events of NeonSetWidget, held apart from it so that other features can listen without
// including it. NeonSetWidget derives from this struct, so NeonSetWidget::<event> names the same event.
#include "engine/core/Event.h"

namespace game {

class NeonSetConfig;

struct NeonSetWidgetEvents {
    // On every refresh while the set is complete and not claimed.
    static inline engine::Event<> NeonSetReadyToClaim;
    static inline engine::Event<NeonSetConfig*> RequestNeonSetClaim;
    static inline engine::Event<NeonSetConfig*> RequestNeonSetView;
};

}  // namespace game
