/*
 * Registers the gift settings as a content asset and checks them after loading. OnLoaded throws on
 * the first fault it meets: a negative interval, then an empty reward list, then a negative
 * reward.
 */
#include "game/config/GiftConfig.h"

#include <string>

#include "engine/content/TypeRegistry.h"

namespace game {

void GiftConfig::OnLoaded(const engine::ContentDatabase&) {
    if (stagesInterval < 0)
        throw engine::ContentError(
            Where().Child("stagesInterval"),
            "is " + std::to_string(stagesInterval) + "; the gap between gifts cannot be negative");
    if (goldRewards.empty())
        throw engine::ContentError(Where().Child("goldRewards"), "the list of gift amounts is empty");
    // Zero is allowed. With amounts 50 and -10, the error path ends at index 1, pointing at the
    // faulty entry.
    for (std::size_t i = 0; i < goldRewards.size(); ++i)
        if (goldRewards[i] < 0)
            throw engine::ContentError(
                Where().Child("goldRewards").Child(i),
                "is " + std::to_string(goldRewards[i]) + "; a gift cannot take gold away");
}

static const auto registration = engine::RegisterAsset<GiftConfig>("GiftConfig")
                                     .Field("stagesInterval", &GiftConfig::stagesInterval)
                                     .Field("goldRewards", &GiftConfig::goldRewards);

}  // namespace game
