/*
 * Offers the edit of one place in the displayed neon set. OnCreate hooks the click and the spawn
 * event and then hides the object; each spawned set decides anew whether it is shown. A click
 * sends `neonIndex`, which CustomizeNeonController looks up in the set it remembered from the same
 * spawn event.
 */
#include "game/neon/customize/CustomizeNeonEditButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/core/LocalText.h"
#include "game/core/events/NeonSetsControllerEvents.h"
#include "game/neon/NeonView.h"
#include "game/neon/customize/CustomizeNeonController.h"
#include "game/neon/sets/NeonSetView.h"

namespace game {

void CustomizeNeonEditButton::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (engine::Button* button = _button.Get())
        button->OnClick.Add(this, &CustomizeNeonEditButton::OnClicked);
    NeonSetsControllerEvents::NeonSetSpawned.Add(this, &CustomizeNeonEditButton::OnNeonSetSpawned);
    // Comes after the subscriptions because OnNeonSetSpawned is what brings the button back.
    GetGameObject().SetActive(false);
}

void CustomizeNeonEditButton::OnNeonSetSpawned(NeonSetView* view) {
    const auto* neons = view ? &view->GetNeonsInSet() : nullptr;
    // The order matters, as each test relies on the one before: a list, an index inside it, a sign
    // in that place, then its parts. In a set of 2 signs, index 2 hides the button.
    const bool offered =
        neons && neonIndex >= 0 && neonIndex < static_cast<int>(neons->size()) &&
        (*neons)[static_cast<std::size_t>(neonIndex)] &&
        CustomizeNeonController::CanCustomize(*(*neons)[static_cast<std::size_t>(neonIndex)]);
    GetGameObject().SetActive(offered);
    if (!offered) return;
    if (engine::Label* label = GetGameObject().GetComponentInChildren<engine::Label>(true)) {
        const std::string& sign = (*neons)[static_cast<std::size_t>(neonIndex)]->GetGameObject().Name();
        ShowText(*label, "neonset.edit", "EDIT " + sign, {"@neon." + sign});
    }
}

const bool CustomizeNeonEditButton::_registered = [] {
    engine::RegisterComponent<CustomizeNeonEditButton>("CustomizeNeonEditButton")
        .Field("neonIndex", &CustomizeNeonEditButton::neonIndex);
    return true;
}();

}  // namespace game
