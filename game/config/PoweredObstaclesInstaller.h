#pragma once
// Binds the powered-machine tuning for the sliding and turning machines and the laser add-ons.
#include "engine/container/Installer.h"
#include "game/config/PoweredObstaclesConfig.h"

namespace game {

class PoweredObstaclesInstaller : public engine::ConfigInstaller<PoweredObstaclesConfig> {};

}  // namespace game
