#pragma once
// The events of SkipSegmentButton, held apart from it so that other features can listen without
// including it. SkipSegmentButton derives from this struct, so SkipSegmentButton::<event> names the same
// event.
#include "engine/core/Event.h"

namespace game {

enum class RewardedVideoType;

struct SkipSegmentButtonEvents {
    static inline engine::Event<> SkipSegmentForAdRequested;
    static inline engine::Event<> SkipSegmentAdShow;
    static inline engine::Event<RewardedVideoType, bool> SkipSegmentLocation;
};

}  // namespace game
