#pragma once
// The close button of a shown neon set.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
}

namespace game {

class NeonSetsDisplayCloseButton : public engine::Component {
public:
    static inline engine::Event<> NeonSetDisplayCloseRequested;

    void OnCreate() override;
    void OnButtonClicked() { NeonSetDisplayCloseRequested.Raise(); }

private:
    engine::Ref<engine::Button> _button;

    static const bool _registered;
};

}  // namespace game
