#pragma once
// The settings panel's behaviour on top of its Window: while it is open the board takes no cable input
// and the banner under the result screens is taken down. Closing only gives the board back; the
// banner returns with the next screen that asks for it.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/SettingsWindowEvents.h"

namespace game {

class Window;

class SettingsWindow : public engine::Component, public SettingsWindowEvents {
public:
    void OnCreate() override;

    // The main menu's settings button was clicked.
    void OnOpenRequested();
    void OnWindowOpened();
    void OnWindowClosed();
    // The panel's legal buttons; the panel itself does nothing on them.
    void OnPrivacyButtonPressed() {}
    void OnTermsButtonPressed() {}

    Window* TargetWindow() const { return _targetWindow.Get(); }

private:
    engine::Ref<Window> _targetWindow;

    static const bool _registered;
};

}  // namespace game
