#pragma once
// How fast the machines that run on current move, and how quickly they speed up and slow down.
#include "engine/content/Asset.h"

namespace game {

class PoweredObstaclesConfig : public engine::Asset {
public:
    float rotateSpeed = 120.0f;    // degrees per second of a powered turning machine
    float rotateSpeedGain = 3.0f;  // per second: how fast the turning speed follows its goal
    float moveSpeed = 3.0f;        // radians of phase per second of a powered sliding machine
    float moveGainSpeed = 3.0f;    // per second: how fast the sliding speed follows its goal
};

}  // namespace game
