#pragma once
// How close a dragged plug must come to a socket to be offered it, and how fast sliding sockets move.
#include "engine/content/Asset.h"
#include "engine/math/Types.h"

namespace game {

class AttachementPointsConfig : public engine::Asset {
public:
    float atractCableSqrDistance = 0.25f;  // squared world units
    float attachCableSqrDistance = 0.25f;  // kept with the asset; nothing reads it
    // A second probe beside the plug's target position; it has no natural default, so content gives it.
    engine::Vec3 floorCheckOffset{0.0f};
    float movingFrequency = 0.5f;  // radians per second of a sliding socket
};

}  // namespace game
