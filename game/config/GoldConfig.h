#pragma once
// What gold pays and the coin a target throws when it pays out. The free-gold fields are read by the
// daily free-gold offer.
#include "engine/content/Asset.h"
#include "engine/content/FieldTraits.h"
#include "engine/math/Types.h"

namespace game {

class GoldConfig : public engine::Asset {
public:
    engine::TemplateRef goldPrefab;      // the coin (carries a GoldCoin)
    engine::Vec3 goldSpawnOffset{0.0f};  // world offset from a spawner to its coin
    int goldForTarget = 5;               // per target of a solved segment
    int goldForNeonSetClaimed = 300;
    int bonusGoldMultiplier = 3;  // the stage-end multiply offer
    int freeGoldsClaimed = 20;    // one daily free-gold advert
    int freeGoldsClaimedTimesPerDay = 3;
};

}  // namespace game
