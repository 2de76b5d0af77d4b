#pragma once
// The main menu's settings button: a click asks the settings panel to open. The panel lives in a
// template of its own, so the button cannot name it; it listens instead.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

namespace game {

class SettingsButton : public engine::Component {
public:
    static inline engine::Event<> RequestSettingsOpen;

    void OnCreate() override;
    void OnButtonClicked() { RequestSettingsOpen.Raise(); }

private:
    engine::Ref<engine::Button> _button;

    static const bool _registered;
};

}  // namespace game
