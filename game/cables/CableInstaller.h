#pragma once
// Binds the cable tuning for the cables, their plugs, the socket controller and the input.
#include "engine/container/Installer.h"
#include "game/config/CableConfig.h"

namespace game {

class CableInstaller : public engine::ConfigInstaller<CableConfig> {};

}  // namespace game
