/*
 * Turns the static open request into a call on the Window of the same object, and that window's
 * Opened and Closed events into input blocking. OnCreate must find the window first: the three
 * subscriptions come after that check, so without a window an error is logged and nothing is
 * subscribed.
 */
#include "game/feedback/ui/SettingsWindow.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiCalls.h"
#include "game/core/Window.h"
#include "game/feedback/ui/SettingsButton.h"
#include "game/platform/PublisherBridge.h"

namespace game {

void SettingsWindow::OnCreate() {
    _targetWindow = GetGameObject().GetComponent<Window>();
    Window* window = _targetWindow.Get();
    if (!window) {
        engine::Log::Error("SettingsWindow " + GetGameObject().Path() + ": no Window on its object");
        return;
    }
    // The window's events go with the window: handlers are removed by hand, not tracked.
    window->Opened.Add(this, [this] { OnWindowOpened(); });
    window->Closed.Add(this, [this] { OnWindowClosed(); });
    SettingsButton::RequestSettingsOpen.Add(this, &SettingsWindow::OnOpenRequested);
}

void SettingsWindow::OnOpenRequested() {
    // The request may arrive while the panel is already up; the check keeps it from being opened
    // twice.
    Window* window = _targetWindow.Get();
    if (window && !window->IsOpened()) window->Open();
}

void SettingsWindow::OnWindowOpened() {
    RequestInputBlock.Raise(true);
    PublisherBridge::Current().CloseAd("load_msg");
}

void SettingsWindow::OnWindowClosed() {
    // Pairs with the true raised on opening; without it listeners would not hear that the block is
    // over.
    RequestInputBlock.Raise(false);
}

const bool SettingsWindow::_registered = [] {
    engine::RegisterComponent<SettingsWindow>("SettingsWindow");
    engine::RegisterUiMethod<SettingsWindow>("SettingsWindow", "OnPrivacyButtonPressed",
                                             &SettingsWindow::OnPrivacyButtonPressed);
    engine::RegisterUiMethod<SettingsWindow>("SettingsWindow", "OnTermsButtonPressed",
                                             &SettingsWindow::OnTermsButtonPressed);
    return true;
}();

}  // namespace game
