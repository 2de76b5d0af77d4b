/*
 * Drives the menu window from stage and neon set events, and the cross-promotion item from the
 * window. The stage handlers never touch the item: they open or close the window, whose own Opened
 * and Closed events then show or hide it. Any other code that opens or closes the window thus
 * keeps the item in step too.
 */
#include "game/levels/ui/MainMenuWindow.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/Window.h"
#include "game/core/events/NeonSetsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/platform/CrossPromotionItem.h"

namespace game {

void MainMenuWindow::OnCreate() {
    _targetWindow = GetGameObject().GetComponent<Window>();
    _crossPromotion = crossPromotionItem;
    StagesControllerEvents::RequestStageSpawn.Add(this, &MainMenuWindow::OnStageSpawnRequested);
    StagesControllerEvents::StageStarted.Add(this, &MainMenuWindow::OnStageStarted);
    NeonSetsControllerEvents::RequestNeonSetDisplayStart.Add(this, &MainMenuWindow::OnNeonSetDisplayStart);
    NeonSetsControllerEvents::RequestNeonSetDisplayEnd.Add(this, &MainMenuWindow::OnNeonSetDisplayEnd);
    // The window's events go with the window: handlers are removed by hand, not tracked.
    if (Window* window = _targetWindow.Get()) {
        // Hooked up only if the object has a window; without one the item's visibility is never
        // changed from here.
        window->Opened.Add(this, [this] { OnWindowOpened(); });
        window->Closed.Add(this, [this] { OnWindowClosed(); });
    }
}

void MainMenuWindow::OnStageSpawnRequested(int /*stageId*/, StageConfig* /*stageConfig*/) {
    if (Window* window = _targetWindow.Get()) window->Open();
}

void MainMenuWindow::OnStageStarted(int /*stageId*/) {
    if (Window* window = _targetWindow.Get()) window->Close();
}

// The menu gives way while a neon set is on display, and the end handler brings it back.
void MainMenuWindow::OnNeonSetDisplayStart(NeonSetConfig*) {
    if (Window* window = _targetWindow.Get()) window->Close();
}

void MainMenuWindow::OnNeonSetDisplayEnd() {
    // Opens without checking whether a stage is running, so it relies on neon sets being displayed
    // from the menu.
    if (Window* window = _targetWindow.Get()) window->Open();
}

void MainMenuWindow::OnWindowOpened() {
    // The item is optional, and an unset reference is skipped.
    if (CrossPromotionItem* item = _crossPromotion.Get()) item->SetVisible(true);
}

void MainMenuWindow::OnWindowClosed() {
    if (CrossPromotionItem* item = _crossPromotion.Get()) item->SetVisible(false);
}

const bool MainMenuWindow::_registered = [] {
    engine::RegisterComponent<MainMenuWindow>("MainMenuWindow")
        .Field("crossPromotionItem", &MainMenuWindow::crossPromotionItem);
    return true;
}();

}  // namespace game
