/*
 * Registers LaserObstaclesInstaller so that content can name it and fill the config it inherits
 * from ConfigInstaller.
 */
#include "game/config/LaserObstaclesInstaller.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration = engine::RegisterAsset<LaserObstaclesInstaller>("LaserObstaclesInstaller")
                                     .Field("config", &LaserObstaclesInstaller::config);

}  // namespace game
