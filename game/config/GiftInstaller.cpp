/*
 * Registers GiftInstaller with one content field, the config it inherits from ConfigInstaller.
 */
#include "game/config/GiftInstaller.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration =
    engine::RegisterAsset<GiftInstaller>("GiftInstaller").Field("config", &GiftInstaller::config);

}  // namespace game
