#include "game/config/LaserObstaclesConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration =
    engine::RegisterAsset<LaserObstaclesConfig>("LaserObstaclesConfig")
        .Field("cutCableTime", &LaserObstaclesConfig::cutCableTime)
        .Field("failWaitDelay", &LaserObstaclesConfig::failWaitDelay)
        .Field("damagedCablePrefab", &LaserObstaclesConfig::damagedCablePrefab)
        .Field("laserIntersectionParticles", &LaserObstaclesConfig::laserIntersectionParticles);

}  // namespace game
