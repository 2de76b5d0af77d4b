#pragma once
// The events of GiftController, held apart from it so that other features can listen without
// including it. GiftController derives from this struct, so GiftController::<event> names the same event.
#include "engine/core/Event.h"

namespace game {

struct GiftControllerEvents {
    // Every payload is the gold of the gift on offer at the moment of the raise.
    static inline engine::Event<int> GiftOfGoldReady;
    static inline engine::Event<int> GiftOfGoldOpened;
    static inline engine::Event<int> GiftOfGoldForAdRequested;
    static inline engine::Event<int> GiftOfGoldClaimed;
    static inline engine::Event<int> GiftOfGoldMissed;
};

}  // namespace game
