/*
 * Handles the back key and swaps adverts around the quit prompt. A key press either goes to the
 * topmost closable window or reaches CheckAndShowWindow, which opens the prompt and remembers the
 * "load_msg" placement. The window's Closed event puts that advert back, so it returns however the
 * prompt was closed.
 */
#include "game/levels/ui/QuitGameWindow.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UiCalls.h"
#include "game/core/Window.h"
#include "game/core/events/PhysicalButtonControllerEvents.h"
#include "game/platform/PublisherBridge.h"

namespace game {

void QuitGameWindow::OnCreate() {
    _window = GetGameObject().GetComponent<Window>();
    if (Window* window = _window.Get()) window->Closed.Add(this, [this] { OnWindowClosed(); });
    PhysicalButtonControllerEvents::ButtonPressed.Add(this, &QuitGameWindow::OnButtonPressed);
}

void QuitGameWindow::OnWindowClosed() {
    // Empty when no such advert was open, and then nothing is brought back.
    if (!_hiddenNativeAd) return;
    const PublisherBridge::Placement rect = *_hiddenNativeAd;
    // Cleared so that one opening of the prompt restores the advert at most once.
    _hiddenNativeAd.reset();
    PublisherBridge::Current().OpenAdInRect("load_msg", rect.width, rect.height, rect.x, rect.y);
}

void QuitGameWindow::OnButtonPressed(engine::KeyCode key) {
    // The back key closes the topmost panel that it can close (the prompt itself among them); only
    // with none open does it offer to quit.
    Window* window = _window.Get();
    if (key != engine::KeyCode::Escape || !window) return;
    if (Window* top = Window::TopmostClosableOnBack()) {
        top->Back();
        return;
    }
    // CheckAndShowWindow toggles, so without this test the key would close an open prompt that is
    // not closable by back.
    if (!window->IsOpened()) CheckAndShowWindow();
}

void QuitGameWindow::CheckAndShowWindow() {
    Window* window = _window.Get();
    if (!window) return;
    if (window->IsOpened()) {
        window->Close();
        return;
    }
    window->Open();
    PublisherBridge& bridge = PublisherBridge::Current();
    // Must be read before CloseAd, while the advert is still open and has a placement.
    _hiddenNativeAd = bridge.OpenPlacement("load_msg");
    bridge.CloseAd("load_msg");
    bridge.OpenAd("exit_game");
}

const bool QuitGameWindow::_registered = [] {
    engine::RegisterComponent<QuitGameWindow>("QuitGameWindow");
    // Makes the method callable by name from UI set up in content.
    engine::RegisterUiMethod<QuitGameWindow>("QuitGameWindow", "CheckAndShowWindow",
                                             &QuitGameWindow::CheckAndShowWindow);
    return true;
}();

}  // namespace game
