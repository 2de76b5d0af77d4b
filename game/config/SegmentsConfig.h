#pragma once
// How a stage's boards are laid out and paced.
#include "engine/content/Asset.h"
#include "engine/content/FieldTraits.h"
#include "engine/math/Types.h"

namespace game {

class SegmentsConfig : public engine::Asset {
public:
    engine::TemplateRef segmentWallsPrefab;    // walls placed into every spawned segment
    engine::Vec3 segmentsSpawnPosition{0.0f};  // centre of the row of segments
    engine::Vec3 segmentsDisplacement{0.0f};   // from one segment to the next
    float segmentCheckDelay = 1.0f;            // seconds from a target-check request to the check
    float segmentMoveNextDelay = 1.5f;         // seconds from finishing a segment to moving on
    float segmentsHideDelay = 2.0f;            // seconds from starting a segment to hiding the others
};

}  // namespace game
