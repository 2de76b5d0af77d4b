#pragma once
// Which rewarded advert a button or a request is about.
namespace game {

enum class RewardedVideoType { None = 0, SkipSegment = 1, GoldGift = 2, MultiplyGold = 3 };

const char* RewardedVideoTypeName(RewardedVideoType type);

}  // namespace game
