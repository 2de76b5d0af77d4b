/*
 * Opens and closes the Window on its own object in answer to gift events, and lets content call
 * its two press handlers by name. A press only raises a request; the window closes when a claimed
 * or missed event arrives.
 */
#include "game/economy/ui/GiftClaimWindow.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiCalls.h"
#include "game/core/Window.h"
#include "game/core/events/GiftControllerEvents.h"

namespace game {

void GiftClaimWindow::OnCreate() {
    _parentWindow = GetGameObject().GetComponent<Window>();
    GiftControllerEvents::GiftOfGoldOpened.Add(this, &GiftClaimWindow::OnGiftOfGoldOpened);
    // Claimed and missed share one handler, because either one ends the gift and the amount plays
    // no part in closing.
    GiftControllerEvents::GiftOfGoldClaimed.Add(this, &GiftClaimWindow::OnGiftOfGoldUsed);
    GiftControllerEvents::GiftOfGoldMissed.Add(this, &GiftClaimWindow::OnGiftOfGoldUsed);
}

void GiftClaimWindow::OnGiftOfGoldOpened(int) {
    if (Window* window = _parentWindow.Get()) window->Open();
}

void GiftClaimWindow::OnGiftOfGoldUsed(int) {
    if (Window* window = _parentWindow.Get()) window->Close();
}

const bool GiftClaimWindow::_registered = [] {
    engine::RegisterComponent<GiftClaimWindow>("GiftClaimWindow");
    // Content wires the buttons by these strings, so a renamed string must be changed there too.
    engine::RegisterUiMethod<GiftClaimWindow>("GiftClaimWindow", "OnGiftClaimPressed",
                                              &GiftClaimWindow::OnGiftClaimPressed);
    engine::RegisterUiMethod<GiftClaimWindow>("GiftClaimWindow", "OnGiftMissPressed",
                                              &GiftClaimWindow::OnGiftMissPressed);
    return true;
}();

}  // namespace game
