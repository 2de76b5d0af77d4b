/*
 * Registers the installer as an asset type whose `config` field content can fill.
 */
#include "game/levels/TutorialInstaller.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration =
    engine::RegisterAsset<TutorialInstaller>("TutorialInstaller").Field("config", &TutorialInstaller::config);

}  // namespace game
