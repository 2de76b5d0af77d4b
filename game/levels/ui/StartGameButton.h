#pragma once
// The main menu's start button: every click asks to start the spawned stage.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

namespace game {

class StartGameButton : public engine::Component {
public:
    static inline engine::Event<> RequestGameStart;

    void OnCreate() override;

    void OnButtonClicked() { RequestGameStart.Raise(); }

private:
    engine::Ref<engine::Button> _button;

    static const bool _registered;
};

}  // namespace game
