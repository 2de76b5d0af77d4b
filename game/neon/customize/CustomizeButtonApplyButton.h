#pragma once
// The apply button of the customisation panel: ends the edit.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

namespace game {

class CustomizeButtonApplyButton : public engine::Component {
public:
    static inline engine::Event<> CustomizationApplyRequested;

    void OnCreate() override;

private:
    void OnClicked() { CustomizationApplyRequested.Raise(); }

    engine::Ref<engine::Button> _button;

    static const bool _registered;
};

}  // namespace game
