/*
 * Registers a list of assets as one content field; its entries point to the common Asset base, so
 * different config types can share the list.
 */
#include "game/config/ScriptableInspectorConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration = engine::RegisterAsset<ScriptableInspectorConfig>("ScriptableInspectorConfig")
                                     .Field("configs", &ScriptableInspectorConfig::configs);

}  // namespace game
