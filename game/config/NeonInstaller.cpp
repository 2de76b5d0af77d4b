/*
 * Registers NeonInstaller, whose config field refers to a NeonsConfig asset.
 */
#include "game/config/NeonInstaller.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration =
    engine::RegisterAsset<NeonInstaller>("NeonInstaller").Field("config", &NeonInstaller::config);

}  // namespace game
