#pragma once
// Binds the touch tuning for the input controller.
#include "engine/container/Installer.h"
#include "game/config/InputConfig.h"

namespace game {

class InputInstaller : public engine::ConfigInstaller<InputConfig> {};

}  // namespace game
