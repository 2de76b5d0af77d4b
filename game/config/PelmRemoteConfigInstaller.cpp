/*
 * Registers PelmRemoteConfigInstaller with one content field, the config it inherits from
 * ConfigInstaller.
 */
#include "game/config/PelmRemoteConfigInstaller.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration = engine::RegisterAsset<PelmRemoteConfigInstaller>("PelmRemoteConfigInstaller")
                                     .Field("config", &PelmRemoteConfigInstaller::config);

}  // namespace game
