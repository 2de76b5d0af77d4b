/*
 * Shows the button when an offer event arrives and hides it at a stage spawn, while a click only
 * raises MultiplyGoldRequested.
 */
#include "game/economy/ui/GoldMultiplyButton.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/events/GoldControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"

namespace game {

void GoldMultiplyButton::OnCreate() {
    _button = GetGameObject().GetComponent<engine::Button>();
    _canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
    if (engine::Button* button = _button.Get()) button->OnClick.Add(this, [this] { OnButtonClicked(); });
    GoldControllerEvents::MultiplyGoldOfferReady.Add(this, &GoldMultiplyButton::OnMultiplyGoldOfferReady);
    StagesControllerEvents::RequestStageSpawn.Add(this, &GoldMultiplyButton::OnRequestStageSpawn);
    // The CanvasGroup must be cached by now, or the button would keep its visible state from
    // content.
    SetShown(false);
}

// _shown follows the request even when there is no CanvasGroup to change.
void GoldMultiplyButton::SetShown(bool shown) {
    _shown = shown;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->SetShown(shown);
}

const bool GoldMultiplyButton::_registered = [] {
    engine::RegisterComponent<GoldMultiplyButton>("GoldMultiplyButton");
    return true;
}();

}  // namespace game
