/*
 * Registers the speeds and gains of powered machines as a content asset. All four values go
 * through FieldAbove with 0 as their limit.
 */
#include "game/config/PoweredObstaclesConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration =
    engine::RegisterAsset<PoweredObstaclesConfig>("PoweredObstaclesConfig")
        .FieldAbove("rotateSpeed", &PoweredObstaclesConfig::rotateSpeed, 0.0f, true)
        .FieldAbove("rotateSpeedGain", &PoweredObstaclesConfig::rotateSpeedGain, 0.0f)
        .FieldAbove("moveSpeed", &PoweredObstaclesConfig::moveSpeed, 0.0f, true)
        .FieldAbove("moveGainSpeed", &PoweredObstaclesConfig::moveGainSpeed, 0.0f);

}  // namespace game
