#pragma once
// Binds the gift configuration for the gift controller.
#include "engine/container/Installer.h"
#include "game/config/GiftConfig.h"

namespace game {

class GiftInstaller : public engine::ConfigInstaller<GiftConfig> {};

}  // namespace game
