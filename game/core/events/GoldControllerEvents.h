#pragma once
// The events of GoldController, held apart from it so that other features can listen without
// including it. GoldController derives from this struct, so GoldController::<event> names the same event.
#include "engine/core/Event.h"

namespace game {

enum class RewardedVideoType;

struct GoldControllerEvents {
    // Once before the first frame with the stored balance, then after every change.
    static inline engine::Event<int> GoldAmountChanged;
    // First thing at every stage finish: the stage's tally.
    static inline engine::Event<int> StageGoldDefined;
    // A won stage offers to multiply its tally: the amount the offer would pay in all.
    static inline engine::Event<int> MultiplyGoldOfferReady;
    // At every won stage, after the offer decision: whether the offer was made.
    static inline engine::Event<RewardedVideoType, bool> MultiplyGoldLocation;
    // The player took the offer: the advert is asked for (answered by MultiplyGoldForAdApproved).
    static inline engine::Event<int> MultiplyGoldForAdRequested;
    // Right after a free-gold payment was added; the daily offer counts its uses on it.
    static inline engine::Event<> FreeGoldsForAdRequested;
};

}  // namespace game
