#pragma once
// The quit prompt, brought up by the device's back key (Escape) while it is closed. CheckAndShowWindow
// can also be wired to the prompt's own buttons: called while the prompt is open, it closes it. The
// native advert "load_msg" it hides while open comes back where it was when the prompt closes.
#include <optional>

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/platform/PublisherBridge.h"

namespace game {

class Window;

class QuitGameWindow : public engine::Component {
public:
    void OnCreate() override;

    void OnButtonPressed(engine::KeyCode key);
    void CheckAndShowWindow();

private:
    void OnWindowClosed();

    engine::Ref<Window> _window;
    std::optional<PublisherBridge::Placement> _hiddenNativeAd;

    static const bool _registered;
};

}  // namespace game
