/*
 * Writes the amount carried by each GiftOfGoldOpened event into the Label found on its own object
 * at creation; until the first such event this component leaves the text alone.
 */
#include "game/economy/ui/GiftAmountLabel.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/events/GiftControllerEvents.h"

namespace game {

void GiftAmountLabel::OnCreate() {
    _label = GetGameObject().GetComponent<engine::Label>();
    GiftControllerEvents::GiftOfGoldOpened.Add(this, &GiftAmountLabel::OnGiftOfGoldOpened);
}

void GiftAmountLabel::OnGiftOfGoldOpened(int goldAmount) {
    // Without a Label the event is ignored.
    if (engine::Label* label = _label.Get()) label->text = std::to_string(goldAmount);
}

const bool GiftAmountLabel::_registered = [] {
    engine::RegisterComponent<GiftAmountLabel>("GiftAmountLabel");
    return true;
}();

}  // namespace game
