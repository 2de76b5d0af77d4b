/*
 * Forwards clicks from the button on its object to the static RequestGameStart event, so listeners
 * need no reference to this component.
 */
#include "game/levels/ui/StartGameButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void StartGameButton::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get()) button->OnClick.Add(this, [this] { OnButtonClicked(); });
}

const bool StartGameButton::_registered = [] {
    engine::RegisterComponent<StartGameButton>("StartGameButton");
    return true;
}();

}  // namespace game
