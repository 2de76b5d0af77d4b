/*
 * Registers the stage asset type and exposes its segment list to content.
 */
#include "game/config/StageConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration =
    engine::RegisterAsset<StageConfig>("StageConfig").Field("segmentPaths", &StageConfig::segmentPaths);

}  // namespace game
