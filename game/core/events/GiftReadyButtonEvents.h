#pragma once
// The events of GiftReadyButton, held apart from it so that other features can listen without
// including it. GiftReadyButton derives from this struct, so GiftReadyButton::<event> names the same event.
#include "engine/core/Event.h"

namespace game {

enum class RewardedVideoType;

struct GiftReadyButtonEvents {
    static inline engine::Event<> OpenGiftRequested;
    // At every offer: whether the gift could be shown (for statistics; nothing here listens).
    static inline engine::Event<RewardedVideoType, bool> GoldGiftLocation;
};

}  // namespace game
