#include "game/economy/ui/GiftClaimWindow.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiCalls.h"
#include "game/economy/GiftController.h"
#include "game/levels/ui/Window.h"

namespace game {

void GiftClaimWindow::OnCreate() {
    _parentWindow = GetGameObject().GetComponent<Window>();
    GiftController::GiftOfGoldOpened.Add(this, &GiftClaimWindow::OnGiftOfGoldOpened);
    GiftController::GiftOfGoldClaimed.Add(this, &GiftClaimWindow::OnGiftOfGoldUsed);
    GiftController::GiftOfGoldMissed.Add(this, &GiftClaimWindow::OnGiftOfGoldUsed);
}

void GiftClaimWindow::OnDestroy() {
    LeaveAllEvents();
}

void GiftClaimWindow::OnGiftOfGoldOpened(int) {
    if (Window* window = _parentWindow.Get()) window->Open();
}

void GiftClaimWindow::OnGiftOfGoldUsed(int) {
    if (Window* window = _parentWindow.Get()) window->Close();
}

const bool GiftClaimWindow::_registered = [] {
    engine::RegisterComponent<GiftClaimWindow>("GiftClaimWindow");
    engine::RegisterUiMethod<GiftClaimWindow>("GiftClaimWindow", "OnGiftClaimPressed",
                                              &GiftClaimWindow::OnGiftClaimPressed);
    engine::RegisterUiMethod<GiftClaimWindow>("GiftClaimWindow", "OnGiftMissPressed",
                                              &GiftClaimWindow::OnGiftMissPressed);
    return true;
}();

}  // namespace game
