#pragma once
// Binds the neon signs and their tuning.
#include "engine/container/Installer.h"
#include "game/config/NeonsConfig.h"

namespace game {

class NeonInstaller : public engine::ConfigInstaller<NeonsConfig> {};

}  // namespace game
