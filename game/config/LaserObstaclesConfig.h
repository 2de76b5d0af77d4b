#pragma once
// How lasers cut cables: how long a cable may lie in beams before it is cut, how long the stage waits
// after the cut before it is lost, and the pieces and sparks they show.
#include "engine/content/Asset.h"
#include "engine/content/FieldTraits.h"

namespace game {

class LaserObstaclesConfig : public engine::Asset {
public:
    float cutCableTime = 3.0f;                       // uninterrupted seconds in beams that cut a cable
    float failWaitDelay = 1.0f;                      // seconds between the cut and the lost stage
    engine::TemplateRef damagedCablePrefab;          // carries a DamagedCable
    engine::TemplateRef laserIntersectionParticles;  // carries a ParticleSystem
};

}  // namespace game
