/*
 * Writes the amount carried by each StageGoldDefined event into the Label found on its own object
 * at creation.
 */
#include "game/economy/ui/GoldRewardLabel.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/events/GoldControllerEvents.h"

namespace game {

void GoldRewardLabel::OnCreate() {
    _label = GetGameObject().GetComponent<engine::Label>();
    GoldControllerEvents::StageGoldDefined.Add(this, &GoldRewardLabel::OnStageGoldDefined);
}

// Public, so the text can also be set without the event; without a Label the call does nothing.
void GoldRewardLabel::SetAmountText(int amount) {
    if (engine::Label* label = _label.Get()) label->text = std::to_string(amount);
}

const bool GoldRewardLabel::_registered = [] {
    engine::RegisterComponent<GoldRewardLabel>("GoldRewardLabel");
    return true;
}();

}  // namespace game
