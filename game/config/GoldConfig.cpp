/*
 * Registers the gold settings as a content asset, tying each authored field name to a member of
 * GoldConfig. The strings are what content files use, so renaming a member does not require
 * renaming its string.
 */
#include "game/config/GoldConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration =
    engine::RegisterAsset<GoldConfig>("GoldConfig")
        .Field("goldPrefab", &GoldConfig::goldPrefab)
        .Field("goldSpawnOffset", &GoldConfig::goldSpawnOffset)
        .Field("goldForTarget", &GoldConfig::goldForTarget)
        .Field("goldForNeonSetClaimed", &GoldConfig::goldForNeonSetClaimed)
        .Field("bonusGoldMultiplier", &GoldConfig::bonusGoldMultiplier)
        .Field("freeGoldsClaimed", &GoldConfig::freeGoldsClaimed)
        .Field("freeGoldsClaimedTimesPerDay", &GoldConfig::freeGoldsClaimedTimesPerDay);

}  // namespace game
