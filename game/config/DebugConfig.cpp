/*
 * Registers the testers' panel settings, their A/B group record and their installer by name for
 * content. MaterialAsset is only forward-declared in the header, so its definition is included
 * here, where the field pointing to it is registered.
 */
#include "game/config/DebugConfig.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/MaterialAsset.h"

namespace game {

// Describes one element of the `debugABTestGroups` list registered below.
static const auto groupRegistration = engine::RegisterRecord<DebugABTestGroup>("DebugABTestGroup")
                                          .Field("groupName", &DebugABTestGroup::groupName)
                                          .Field("featuresList", &DebugABTestGroup::featuresList);

static const auto registration = engine::RegisterAsset<DebugConfig>("DebugConfig")
                                     .Field("debugABTestGroups", &DebugConfig::debugABTestGroups)
                                     .Field("greenscreenMaterial", &DebugConfig::greenscreenMaterial);

static const auto installerRegistration =
    engine::RegisterAsset<DebugInstaller>("DebugInstaller").Field("config", &DebugInstaller::config);

}  // namespace game
