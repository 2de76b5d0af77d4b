#pragma once
// An edit button of the neon-set display, one per place in the set: it asks to recolour the sign at
// `neonIndex`, and shows itself only while the displayed set has a sign there that can be recoloured
// (one renderer with one material slot per part). Its label names the sign.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/CustomizeNeonEditButtonEvents.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class NeonSetView;

class CustomizeNeonEditButton : public engine::Component, public CustomizeNeonEditButtonEvents {
public:
    int neonIndex = 0;  // set in the scene

    void OnCreate() override;

private:
    void OnClicked() { NeonEditRequested.Raise(neonIndex); }
    void OnNeonSetSpawned(NeonSetView* view);

    engine::Ref<engine::Button> _button;

    static const bool _registered;
};

}  // namespace game
