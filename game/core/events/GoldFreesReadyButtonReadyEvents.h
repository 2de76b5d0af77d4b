#pragma once
// The events of GoldFreesReadyButtonReady, held apart from it so that other features can listen without
// including it. GoldFreesReadyButtonReady derives from this struct, so GoldFreesReadyButtonReady::<event>
// names the same event.
#include "engine/core/Event.h"

namespace game {

struct GoldFreesReadyButtonReadyEvents {
    // A click: the gold one advert pays.
    static inline engine::Event<int> OnFreeGoldsRequested;
    // Asks for the day check, before the uses are read.
    static inline engine::Event<> OnFreeGoldsRefresh;
};

}  // namespace game
