#pragma once
// One colour swatch of the customisation panel: a click asks for its colour on the edited part; it is
// framed and lit while the edited part has its colour, dim otherwise.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace game {

class ElectroColorConfig;

class CustomizeNeonMaterialWidget : public engine::Component {
public:
    static inline engine::Event<ElectroColorConfig*> NeonMaterialChangeRequested;

    // Set in the scene.
    ElectroColorConfig* widgetColor = nullptr;
    engine::Ref<engine::Image> nonLitColorImage;
    engine::Ref<engine::Image> litColorImage;
    engine::Ref<engine::Image> borderImage;

    void OnCreate() override;

    bool IsSelected() const;

private:
    void OnClicked() { NeonMaterialChangeRequested.Raise(widgetColor); }
    void OnSelectedColorChanged(ElectroColorConfig* selectedColor, int materialIndex);

    engine::Ref<engine::Button> _button;

    static const bool _registered;
};

}  // namespace game
