/*
 * Registers the laser settings as a content asset. The two times go through FieldAbove with 0 as
 * their limit, while the two template references are plain fields.
 */
#include "game/config/LaserObstaclesConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration =
    engine::RegisterAsset<LaserObstaclesConfig>("LaserObstaclesConfig")
        .FieldAbove("cutCableTime", &LaserObstaclesConfig::cutCableTime, 0.0f)
        .FieldAbove("failWaitDelay", &LaserObstaclesConfig::failWaitDelay, 0.0f, true)
        .Field("damagedCablePrefab", &LaserObstaclesConfig::damagedCablePrefab)
        .Field("laserIntersectionParticles", &LaserObstaclesConfig::laserIntersectionParticles);

}  // namespace game
