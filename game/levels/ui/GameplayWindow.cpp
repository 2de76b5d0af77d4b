/*
 * Opens and closes the window on its own object as play begins and ends. It holds no state beyond
 * the window reference, so the order of the stage and restart events alone decides what is seen.
 */
#include "game/levels/ui/GameplayWindow.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/Window.h"
#include "game/core/events/ResetingControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"

namespace game {

void GameplayWindow::OnCreate() {
    _targetWindow = GetGameObject().GetComponent<Window>();
    StagesControllerEvents::StageStarted.Add(this, &GameplayWindow::OnStageStarted);
    StagesControllerEvents::StageFinished.Add(this, &GameplayWindow::OnStageFinished);
    ResetingControllerEvents::SegmentRestarted.Add(this, &GameplayWindow::OnSegmentRestarted);
}

void GameplayWindow::OnStageStarted(int /*stageId*/) {
    if (Window* window = _targetWindow.Get()) window->Open();
}

// A win and a loss both close the overlay.
void GameplayWindow::OnStageFinished(int /*stageId*/, bool /*success*/) {
    if (Window* window = _targetWindow.Get()) window->Close();
}

void GameplayWindow::OnSegmentRestarted(bool /*sendEvent*/) {
    // A restart can come in mid-play, with the overlay still open, or after a failure closed it;
    // only the second case needs opening.
    if (Window* window = _targetWindow.Get(); window && !window->IsOpened()) window->Open();
}

const bool GameplayWindow::_registered = [] {
    engine::RegisterComponent<GameplayWindow>("GameplayWindow");
    return true;
}();

}  // namespace game
