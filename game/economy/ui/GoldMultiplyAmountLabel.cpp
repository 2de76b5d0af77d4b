/*
 * Writes the number carried by each MultiplyGoldOfferReady event into the Label found on its own
 * object at creation.
 */
#include "game/economy/ui/GoldMultiplyAmountLabel.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/events/GoldControllerEvents.h"

namespace game {

void GoldMultiplyAmountLabel::OnCreate() {
    _label = GetGameObject().GetComponent<engine::Label>();
    GoldControllerEvents::MultiplyGoldOfferReady.Add(this,
                                                     &GoldMultiplyAmountLabel::OnMultiplyGoldOfferReady);
}

// The offer is shown exactly as received, with no multiplying here; a later offer replaces the
// text, and without a Label nothing happens.
void GoldMultiplyAmountLabel::OnMultiplyGoldOfferReady(int offer) {
    if (engine::Label* label = _label.Get()) label->text = std::to_string(offer);
}

const bool GoldMultiplyAmountLabel::_registered = [] {
    engine::RegisterComponent<GoldMultiplyAmountLabel>("GoldMultiplyAmountLabel");
    return true;
}();

}  // namespace game
