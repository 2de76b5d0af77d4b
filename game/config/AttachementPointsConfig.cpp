#include "game/config/AttachementPointsConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration =
    engine::RegisterAsset<AttachementPointsConfig>("AttachementPointsConfig")
        .Field("atractCableSqrDistance", &AttachementPointsConfig::atractCableSqrDistance)
        .Field("attachCableSqrDistance", &AttachementPointsConfig::attachCableSqrDistance)
        .Field("floorCheckOffset", &AttachementPointsConfig::floorCheckOffset)
        .Field("movingFrequency", &AttachementPointsConfig::movingFrequency);

}  // namespace game
