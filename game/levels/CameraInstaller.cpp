/*
 * Registers the CameraInstaller asset type and its config field during static initialisation.
 */
#include "game/levels/CameraInstaller.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration =
    engine::RegisterAsset<CameraInstaller>("CameraInstaller").Field("config", &CameraInstaller::config);

}  // namespace game
