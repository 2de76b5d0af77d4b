/*
 * Copies the balance carried by each GoldAmountChanged event into the Label found on its own
 * object at creation.
 */
#include "game/economy/ui/GoldAmountLabel.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/events/GoldControllerEvents.h"

namespace game {

void GoldAmountLabel::OnCreate() {
    _label = GetGameObject().GetComponent<engine::Label>();
    // No balance is read here, so the text stays as it is until the first change is raised.
    GoldControllerEvents::GoldAmountChanged.Add(this, &GoldAmountLabel::OnGoldAmountChanged);
}

void GoldAmountLabel::OnGoldAmountChanged(int balance) {
    if (engine::Label* label = _label.Get()) label->text = std::to_string(balance);
}

const bool GoldAmountLabel::_registered = [] {
    engine::RegisterComponent<GoldAmountLabel>("GoldAmountLabel");
    return true;
}();

}  // namespace game
