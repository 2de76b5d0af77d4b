/*
 * Connects the button on its object to the application's quit call. Without a button there nothing
 * is hooked up, and the component does nothing.
 */
#include "game/levels/ui/QuitGameButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void QuitGameButton::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get()) button->OnClick.Add(this, [this] { OnButtonClicked(); });
}

void QuitGameButton::OnButtonClicked() {
    engine::Application::Quit();
}

const bool QuitGameButton::_registered = [] {
    engine::RegisterComponent<QuitGameButton>("QuitGameButton");
    return true;
}();

}  // namespace game
