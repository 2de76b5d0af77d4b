#pragma once
// Binds the feature table.
#include "engine/container/Installer.h"
#include "game/config/PelmRemoteConfig.h"

namespace game {

class PelmRemoteConfigInstaller : public engine::ConfigInstaller<PelmRemoteConfig> {};

}  // namespace game
