/*
 * Registers GoldInstaller with its inherited config as the only content field.
 */
#include "game/config/GoldInstaller.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration =
    engine::RegisterAsset<GoldInstaller>("GoldInstaller").Field("config", &GoldInstaller::config);

}  // namespace game
