#pragma once
// Binds the laser tuning for the beams and the laser controller.
#include "engine/container/Installer.h"
#include "game/config/LaserObstaclesConfig.h"

namespace game {

class LaserObstaclesInstaller : public engine::ConfigInstaller<LaserObstaclesConfig> {};

}  // namespace game
