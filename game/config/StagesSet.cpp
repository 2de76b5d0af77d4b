#include "game/config/StagesSet.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration = engine::RegisterAsset<StagesSet>("StagesSet")
                                     .Field("setId", &StagesSet::setId)
                                     .Field("stages", &StagesSet::stages);

}  // namespace game
