/*
 * Registers the asset type and exposes its inherited config to content as "config".
 */
#include "game/config/SkinsInstaller.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration =
    engine::RegisterAsset<SkinsInstaller>("SkinsInstaller").Field("config", &SkinsInstaller::config);

}  // namespace game
