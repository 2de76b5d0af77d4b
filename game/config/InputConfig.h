#pragma once
// How the finger reaches into the board: ray length, where a dragged plug is held relative to the
// finger, and the delays and travel thresholds of picking a plug up and of dropping it by resting.
// Travel thresholds compare the squared pixel distance between two pointer positions divided by the
// screen height, so they mean the same on every screen.
#include "engine/content/Asset.h"

namespace game {

class InputConfig : public engine::Asset {
public:
    float raycastDistance = 5.0f;
    float raycastNormalOffset = 0.3f;
    float targetPointForwardOffset = 0.5f;
    float selectCableDelay = 0.66f;
    float selectCableMoveThreshold = 0.01f;
    float grabCableTipDistance = 2.0f;
    float grabCableAttachedDistancePenalty = 1.0f;
    float autoconnectingFingerStayTime = 1.0f;
    float autoconnectingFingerMoveThreshold = 0.01f;
};

}  // namespace game
