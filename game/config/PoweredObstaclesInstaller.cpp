/*
 * Registers PoweredObstaclesInstaller so that content can name it and fill its inherited config.
 */
#include "game/config/PoweredObstaclesInstaller.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration = engine::RegisterAsset<PoweredObstaclesInstaller>("PoweredObstaclesInstaller")
                                     .Field("config", &PoweredObstaclesInstaller::config);

}  // namespace game
