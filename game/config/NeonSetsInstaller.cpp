/*
 * Registers NeonSetsInstaller, whose config field refers to a NeonSetsConfig asset.
 */
#include "game/config/NeonSetsInstaller.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration =
    engine::RegisterAsset<NeonSetsInstaller>("NeonSetsInstaller").Field("config", &NeonSetsInstaller::config);

}  // namespace game
