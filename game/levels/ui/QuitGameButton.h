#pragma once
// The quit prompt's confirm button: quits the application at once.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

namespace game {

class QuitGameButton : public engine::Component {
public:
    void OnCreate() override;

    void OnButtonClicked();

private:
    engine::Ref<engine::Button> _button;

    static const bool _registered;
};

}  // namespace game
