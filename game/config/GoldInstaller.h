#pragma once
// Binds the gold configuration for the gold controller and the coin spawners.
#include "engine/container/Installer.h"
#include "game/config/GoldConfig.h"

namespace game {

class GoldInstaller : public engine::ConfigInstaller<GoldConfig> {};

}  // namespace game
