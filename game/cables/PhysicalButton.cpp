#include "game/cables/PhysicalButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/Window.h"
#include "game/core/events/PhysicalButtonControllerEvents.h"

namespace game {

void PhysicalButton::OnCreate() {
    PhysicalButtonControllerEvents::ButtonPressed.Add(this, &PhysicalButton::OnButtonPressed);
    _button = GetGameObject().GetComponent<engine::Button>();
    _parentWindow = GetGameObject().GetComponentInParent<Window>(true);
}

void PhysicalButton::OnButtonPressed(engine::KeyCode key) {
    engine::Button* button = _button.Get();
    Window* window = _parentWindow.Get();
    if (!button || !window || key != triggerKey) return;
    // A window that this very key press opened (the quit prompt on the back key) is not yet the
    // player's to act on: without this one press would open the prompt and close it again.
    if (window->OpenedThisFrame()) return;
    if (button->IsInteractable() && window->IsOpened()) button->Click();
}

const bool PhysicalButton::_registered = [] {
    engine::RegisterComponent<PhysicalButton>("PhysicalButton")
        .Field("triggerKey", &PhysicalButton::triggerKey);
    return true;
}();

}  // namespace game
