/*
 * Runs the stage result window from three events and one timer. StageFinished prepares the win or
 * loss content and either opens the window or starts the reward timer, which OnUpdate counts down
 * to the opening. A load or a segment restart cancels the timer and closes the window. A timer at
 * or below zero means no reward moment is running.
 */
#include "game/levels/ui/StageFinishedWindow.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/Window.h"
#include "game/core/events/ResetingControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/platform/CommonTools.h"
#include "game/platform/PublisherBridge.h"

namespace game {

void StageFinishedWindow::OnCreate() {
    _targetWindow = GetGameObject().GetComponent<Window>();
    StagesControllerEvents::StageFinished.Add(this, &StageFinishedWindow::OnStageFinished);
    StagesControllerEvents::LoadingStarted.Add(this, &StageFinishedWindow::OnLoadingStarted);
    ResetingControllerEvents::SegmentRestarted.Add(this, &StageFinishedWindow::OnSegmentRestarted);
}

void StageFinishedWindow::OnStageFinished(int /*stageId*/, bool success) {
    // Only a win with a positive duration waits; a loss, or a duration of 0, opens at once.
    if (success && rewardMomentSeconds > 0.0f)
        _rewardTimer = rewardMomentSeconds;
    else
        OpenWindow();
    // Set during the reward moment too, so the content already matches when the window opens
    // later.
    if (successState) successState->alpha = success ? 1.0f : 0.0f;
    if (failureState) failureState->alpha = success ? 0.0f : 1.0f;
    if (successButton) successButton->SetActive(success);
    if (failedButton) failedButton->SetActive(!success);
    if (!success) {
        const auto [width, height, x, y] = CommonTools::GetNativeAdPosAndSize();
        PublisherBridge::Current().OpenAdInRect("load_msg", width, height, x, y);
    }
}

void StageFinishedWindow::OpenWindow() {
    // Ends the reward moment when a tap cuts it short; otherwise OnUpdate would go on counting and
    // open the window a second time.
    _rewardTimer = -1.0f;
    if (Window* window = _targetWindow.Get()) window->Open();
}

void StageFinishedWindow::OnUpdate() {
    if (_rewardTimer <= 0.0f) return;
    _rewardTimer -= engine::Time::DeltaTime();
    // The tap that skips is used up here: the window it opens ignores clicks for its first second.
    const bool skipped =
        engine::Input::GetPointerDown() || engine::Input::GetKeyDown(engine::KeyCode::Escape);
    // With 2 seconds and frames of 0.5 the timer reaches 0 on the fourth update and the window
    // opens then.
    if (_rewardTimer <= 0.0f || skipped) OpenWindow();
}

void StageFinishedWindow::OnLoadingStarted() {
    // Without this, a load begun during the reward moment would be followed by the old stage's
    // result opening.
    _rewardTimer = -1.0f;
    if (Window* window = _targetWindow.Get()) window->Close();
}

void StageFinishedWindow::OnSegmentRestarted(bool /*sendEvent*/) {
    // Must come before the check below: during the reward moment the window is still closed, so
    // the early return would leave the timer running.
    _rewardTimer = -1.0f;
    Window* window = _targetWindow.Get();
    if (!window || !window->IsOpened()) return;
    window->Close();
    PublisherBridge::Current().CloseAd("load_msg");
}

const bool StageFinishedWindow::_registered = [] {
    engine::RegisterComponent<StageFinishedWindow>("StageFinishedWindow")
        .Field("successState", &StageFinishedWindow::successState)
        .Field("failureState", &StageFinishedWindow::failureState)
        .Field("successButton", &StageFinishedWindow::successButton)
        .Field("failedButton", &StageFinishedWindow::failedButton)
        .Field("rewardMomentSeconds", &StageFinishedWindow::rewardMomentSeconds);
    return true;
}();

}  // namespace game
