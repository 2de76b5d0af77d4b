#pragma once
// Binds the colour palette for every component that takes it.
#include "engine/container/Installer.h"
#include "game/config/ElectroColorsConfig.h"

namespace game {

class ElectroColorInstaller : public engine::ConfigInstaller<ElectroColorsConfig> {};

}  // namespace game
