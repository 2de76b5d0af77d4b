#pragma once
// How the finger reaches into the board: ray length, where a dragged plug is held relative to the
// finger, and the delays and travel thresholds of picking a plug up and of dropping it by resting.
// Finger travel is measured as a share of the screen's height, so the thresholds mean the same on every
// screen: `selectCableMoveThreshold` is a distance (0.005 is about 10 px of a 1920-high screen) and
// `autoconnectingFingerMoveThreshold` a speed in screen heights per second, below which the finger
// counts as resting whatever the frame rate.
#include "engine/content/Asset.h"

namespace game {

class InputConfig : public engine::Asset {
public:
    float raycastDistance = 5.0f;
    float raycastNormalOffset = 0.3f;
    float targetPointForwardOffset = 0.5f;
    float selectCableDelay = 0.66f;
    float selectCableMoveThreshold = 0.0023f;
    float grabCableTipDistance = 2.0f;
    float grabCableAttachedDistancePenalty = 1.0f;
    float autoconnectingFingerStayTime = 1.0f;
    float autoconnectingFingerMoveThreshold = 0.14f;
};

}  // namespace game
