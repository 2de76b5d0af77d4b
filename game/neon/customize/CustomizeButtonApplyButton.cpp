/*
 * Connects the button on its own object to CustomizationApplyRequested. The event is static, so a
 * listener needs no reference to this component; with no button there, nothing is hooked.
 */
#include "game/neon/customize/CustomizeButtonApplyButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void CustomizeButtonApplyButton::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        button->OnClick.Add(this, &CustomizeButtonApplyButton::OnClicked);
}

const bool CustomizeButtonApplyButton::_registered = [] {
    engine::RegisterComponent<CustomizeButtonApplyButton>("CustomizeButtonApplyButton");
    return true;
}();

}  // namespace game
