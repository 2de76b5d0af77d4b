#pragma once
// An arrow of the customisation panel: moves the edit to the next part, or the previous one.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

namespace game {

class CustomizeNeonChangeEditedMaterialButton : public engine::Component {
public:
    // True: forward.
    static inline engine::Event<bool> MoveToNextMaterialRequest;

    bool _moveBack = false;  // set in the scene: this is the "previous" arrow

    void OnCreate() override;

private:
    void OnClicked() { MoveToNextMaterialRequest.Raise(!_moveBack); }

    engine::Ref<engine::Button> _button;

    static const bool _registered;
};

}  // namespace game
