#pragma once
// The stage result: opens when a stage is won or lost and shows the matching content (the continue
// button after a win, the restart button and the native advert after a loss). It closes when the next
// stage starts loading, or when the segment is restarted.
//
// A won stage first gives the player its reward moment: for `rewardMomentSeconds` no panel covers the
// view while the camera turns to the sign lighting up; a tap (or the back key) cuts it short. Then the
// window opens. With 0 the window opens at once.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace game {

class Window;

class StageFinishedWindow : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> successState;
    engine::Ref<engine::CanvasGroup> failureState;
    engine::Ref<engine::GameObject> successButton;
    engine::Ref<engine::GameObject> failedButton;
    float rewardMomentSeconds = 0.0f;

    void OnCreate() override;
    void OnUpdate() override;

    // During a won stage's reward moment (the window not yet open).
    bool InRewardMoment() const { return _rewardTimer > 0.0f; }

    void OnStageFinished(int stageId, bool success);
    void OnLoadingStarted();
    void OnSegmentRestarted(bool sendEvent);

private:
    void OpenWindow();

    engine::Ref<Window> _targetWindow;
    float _rewardTimer = -1.0f;

    static const bool _registered;
};

}  // namespace game
