#pragma once
// The events of LaserObstaclesController, held apart from it so that other features can listen without
// including it. LaserObstaclesController derives from this struct, so LaserObstaclesController::<event> names
// the same event.
#include "engine/core/Event.h"

namespace game {

class CableView;

struct LaserObstaclesControllerEvents {
    static inline engine::Event<CableView*> CableDamaged;
    static inline engine::Event<> StageFailRequested;
    static inline engine::Event<bool> CuttingInProgress;
};

}  // namespace game
