/*
 * Gives each rewarded advert kind its text name, and registers the same names with the engine's
 * type registry while the program's statics are initialised.
 */
#include "game/platform/RewardedVideoType.h"

#include "engine/content/TypeRegistry.h"

namespace game {

const char* RewardedVideoTypeName(RewardedVideoType type) {
    switch (type) {
        case RewardedVideoType::None:
            return "None";
        case RewardedVideoType::SkipSegment:
            return "SkipSegment";
        case RewardedVideoType::GoldGift:
            return "GoldGift";
        case RewardedVideoType::MultiplyGold:
            return "MultiplyGold";
    }
    // Only a value outside the enum, such as a cast 7, gets here; it reads as "None", just like
    // the real None.
    return "None";
}

static const bool registration = [] {
    engine::RegisterEnum<RewardedVideoType>("RewardedVideoType",
                                            {{"None", RewardedVideoType::None},
                                             {"SkipSegment", RewardedVideoType::SkipSegment},
                                             {"GoldGift", RewardedVideoType::GoldGift},
                                             {"MultiplyGold", RewardedVideoType::MultiplyGold}});
    return true;
}();

}  // namespace game
