#pragma once
// The events of StagesController, held apart from it so that other features can listen without
// including it. StagesController derives from this struct, so StagesController::<event> names the same event.
#include "engine/core/Event.h"

namespace game {

class StageConfig;

struct StagesControllerEvents {
    static inline engine::Event<int, StageConfig*> RequestStageSpawn;
    static inline engine::Event<float> StageProgressChanged;
    static inline engine::Event<int> StageStarted;
    static inline engine::Event<int, bool> StageFinished;
    static inline engine::Event<> LoadingStarted;
    static inline engine::Event<float> LoadingProgressChanged;
};

}  // namespace game
