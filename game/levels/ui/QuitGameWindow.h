#pragma once
// The quit prompt, brought up by the device's back key (Escape) while it is closed. CheckAndShowWindow
// can also be wired to the prompt's own buttons: called while the prompt is open, it closes it.
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class Window;

class QuitGameWindow : public engine::Component {
public:
    void OnCreate() override;
    void OnDestroy() override;

    void OnButtonPressed(engine::KeyCode key);
    void CheckAndShowWindow();

private:
    engine::Ref<Window> _window;

    static const bool _registered;
};

}  // namespace game
