#pragma once
// Where adverts are shown. The interstitial locations belong to the advertising service; the others
// are the publisher bridge's location names.
namespace game {

struct NeonAdLocations {
    static constexpr const char* INTER_STAGE_FINISHED = "Inter_StageFinished";
    static constexpr const char* INTER_SEGMENT_FINISHED = "Inter_SegmentFinished";
};

// The publisher bridge's rewarded adverts, one per reward.
struct RewardedAdLocations {
    static constexpr const char* kSkipSegment = "pass_mfzs";
    static constexpr const char* kGoldGift = "gift_mfzs";
    static constexpr const char* kMultiplyGold = "double_mfzs";
    static constexpr const char* kFreeGold = "home_mfzs";
};

}  // namespace game
