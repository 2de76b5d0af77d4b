#pragma once
// The overlay during play: open from the stage start to its end, and again after a restart.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class Window;

class GameplayWindow : public engine::Component {
public:
    void OnCreate() override;

    void OnStageStarted(int stageId);
    void OnStageFinished(int stageId, bool success);
    void OnSegmentRestarted(bool sendEvent);

private:
    engine::Ref<Window> _targetWindow;

    static const bool _registered;
};

}  // namespace game
