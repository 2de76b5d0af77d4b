#pragma once
// Binds the skins configuration for cables, targets and the skins screens.
#include "engine/container/Installer.h"
#include "game/config/SkinsConfig.h"

namespace game {

class SkinsInstaller : public engine::ConfigInstaller<SkinsConfig> {};

}  // namespace game
