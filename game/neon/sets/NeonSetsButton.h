#pragma once
// The main menu's way into the neon collection.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/NeonSetsButtonEvents.h"

namespace engine {
class Button;
}

namespace game {

class NeonSetsButton : public engine::Component, public NeonSetsButtonEvents {
public:
    void OnCreate() override;
    void OnButtonClicked() { RequestNeonSetsOpen.Raise(); }

private:
    engine::Ref<engine::Button> _button;

    static const bool _registered;
};

}  // namespace game
