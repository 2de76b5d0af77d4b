/*
 * Registers the installer under its content name at static initialisation and exposes its config
 * field.
 */
#include "game/colors/ElectroColorInstaller.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration = engine::RegisterAsset<ElectroColorInstaller>("ElectroColorInstaller")
                                     .Field("config", &ElectroColorInstaller::config);

}  // namespace game
