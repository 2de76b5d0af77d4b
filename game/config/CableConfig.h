#pragma once
// Tuning shared by cables, their plugs and the input: how heavy the chain is, how a dragged plug
// glides and turns, how long a plug takes to slide into a socket, and how far each length class of
// cable may be pulled before its plugs let go.
#include "engine/content/Asset.h"

namespace game {

// Authored per cable in its template.
enum class CableLengthType { None = 0, Micro = 1, Tiny = 2, Short = 3, Medium = 4, Long = 5 };

class CableConfig : public engine::Asset {
public:
    float segmentDrag = 1.0f;
    float segmentAngularDrag = 1.0f;
    float segmentMass = 1.0f;
    float segmentDefaultDistance = 0.05f;  // kept with the asset; nothing reads it
    float movementSpeed = 1.0f;            // share of the remaining way a dragged plug closes per second
    float rotationSpeed = 1.0f;            // the same for its heading
    float floorMovementDisplacement = 0.3f;
    float wallMovementDisplacement = 0.6f;
    float maxFrameMoveDistance = 0.1f;  // longest plug move in one physics step
    float magnetingTime = 0.5f;         // seconds a plug takes to slide into a socket, from any distance
    float premagnetDistance = 0.1f;     // a hovering plug waits this far in front of its socket
    float strechDistanceMicro = 0.4f;
    float strechDistanceTiny = 0.7f;
    float strechDistanceSmall = 1.4f;
    float strechDistanceMedium = 2.0f;
    float strechDistanceLong = 2.5f;

    // Short, None and anything unknown share the small limit.
    float GetStrechDistanceForCableType(CableLengthType type) const;
};

}  // namespace game
