#pragma once
// A debug panel button that cycles the stored override of one colour and names the result.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class Label;
}  // namespace engine

namespace game {

class DebugControlPanel;
class ElectroColorConfig;

class DebugOverrideColorButton : public engine::Component {
public:
    ElectroColorConfig* color = nullptr;  // set in the scene

    void OnCreate() override;
    void OnClicked();

private:
    engine::Ref<engine::Label> _label;
    engine::Ref<engine::Button> _button;
    engine::Ref<DebugControlPanel> _panel;

    static const bool _registered;
};

}  // namespace game
