#pragma once
// The stage result: opens when a stage is won or lost and shows the matching content (the continue
// button after a win, the restart button and the native advert after a loss). It closes when the next
// stage starts loading, or when the segment is restarted.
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
    engine::CanvasGroup* successState = nullptr;
    engine::CanvasGroup* failureState = nullptr;
    engine::GameObject* successButton = nullptr;
    engine::GameObject* failedButton = nullptr;

    void OnCreate() override;
    void OnDestroy() override;

    void OnStageFinished(int stageId, bool success);
    void OnLoadingStarted();
    void OnSegmentRestarted(bool sendEvent);

private:
    engine::Ref<Window> _targetWindow;

    static const bool _registered;
};

}  // namespace game
