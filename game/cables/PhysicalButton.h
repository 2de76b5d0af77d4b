#pragma once
// Lets a device key click an on-screen button: when the key is announced while the button can be
// pressed and its window is open, the button is clicked exactly as a tap would.
#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

namespace game {

class Window;

class PhysicalButton : public engine::Component {
public:
    engine::KeyCode triggerKey = engine::KeyCode::Escape;

    void OnCreate() override;

    void OnButtonPressed(engine::KeyCode key);

private:
    engine::Ref<engine::Button> _button;
    engine::Ref<Window> _parentWindow;

    static const bool _registered;
};

}  // namespace game
