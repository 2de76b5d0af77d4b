#pragma once
// The events of AdsController, held apart from it so that other features can listen without
// including it. AdsController derives from this struct, so AdsController::<event> names the same event.
#include "engine/core/Event.h"

namespace game {

struct AdsControllerEvents {
    static inline engine::Event<> SkipSegmentForAdApproved;
    static inline engine::Event<> GiftOfGoldForAdApproved;
    static inline engine::Event<> MultiplyGoldForAdApproved;
    static inline engine::Event<int> FreeGoldsForAdApproved;
};

}  // namespace game
