/*
 * Registers the socket tuning fields by name for content.
 */
#include "game/config/AttachementPointsConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

// The distances and the frequency are registered with a limit of 0; the offset has none, since its
// components may point either way.
static const auto registration =
    engine::RegisterAsset<AttachementPointsConfig>("AttachementPointsConfig")
        .FieldAbove("atractCableSqrDistance", &AttachementPointsConfig::atractCableSqrDistance, 0.0f)
        .FieldAbove("attachCableSqrDistance", &AttachementPointsConfig::attachCableSqrDistance, 0.0f)
        .Field("floorCheckOffset", &AttachementPointsConfig::floorCheckOffset)
        .FieldAbove("movingFrequency", &AttachementPointsConfig::movingFrequency, 0.0f, true);

}  // namespace game
