#pragma once
// Binds the neon sets for the sets controller, the collection window and the set icons.
#include "engine/container/Installer.h"
#include "game/config/NeonSetsConfig.h"

namespace game {

class NeonSetsInstaller : public engine::ConfigInstaller<NeonSetsConfig> {};

}  // namespace game
