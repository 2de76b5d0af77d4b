#include "game/config/PoweredObstaclesConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration = engine::RegisterAsset<PoweredObstaclesConfig>("PoweredObstaclesConfig")
                                     .Field("rotateSpeed", &PoweredObstaclesConfig::rotateSpeed)
                                     .Field("rotateSpeedGain", &PoweredObstaclesConfig::rotateSpeedGain)
                                     .Field("moveSpeed", &PoweredObstaclesConfig::moveSpeed)
                                     .Field("moveGainSpeed", &PoweredObstaclesConfig::moveGainSpeed);

}  // namespace game
