/*
 * Registers the segment settings as a content asset: the walls template, the two vectors that
 * place the row and the three delays that pace it. The vectors are plain fields, so the row may
 * run in any direction.
 */
#include "game/config/SegmentsConfig.h"

#include "engine/content/TypeRegistry.h"

namespace game {

static const auto registration = engine::RegisterAsset<SegmentsConfig>("SegmentsConfig")
                                     .Field("segmentWallsPrefab", &SegmentsConfig::segmentWallsPrefab)
                                     .Field("segmentsSpawnPosition", &SegmentsConfig::segmentsSpawnPosition)
                                     .Field("segmentsDisplacement", &SegmentsConfig::segmentsDisplacement)
                                     .Field("segmentCheckDelay", &SegmentsConfig::segmentCheckDelay)
                                     .Field("segmentMoveNextDelay", &SegmentsConfig::segmentMoveNextDelay)
                                     .Field("segmentsHideDelay", &SegmentsConfig::segmentsHideDelay);

}  // namespace game
