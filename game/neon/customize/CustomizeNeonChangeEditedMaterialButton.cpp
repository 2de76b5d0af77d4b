/*
 * Connects the button on its own object to MoveToNextMaterialRequest, which carries the direction
 * of the arrow.
 */
#include "game/neon/customize/CustomizeNeonChangeEditedMaterialButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void CustomizeNeonChangeEditedMaterialButton::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        button->OnClick.Add(this, &CustomizeNeonChangeEditedMaterialButton::OnClicked);
}

const bool CustomizeNeonChangeEditedMaterialButton::_registered = [] {
    // `_moveBack` is registered so that scene data can set it; left at false, a click sends true,
    // which means forward.
    engine::RegisterComponent<CustomizeNeonChangeEditedMaterialButton>(
        "CustomizeNeonChangeEditedMaterialButton")
        .Field("_moveBack", &CustomizeNeonChangeEditedMaterialButton::_moveBack);
    return true;
}();

}  // namespace game
