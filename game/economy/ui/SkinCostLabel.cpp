/*
 * Writes the cost from SkinCostChanged into the Label on its own object, but only for the skin
 * kind this label is set to.
 */
#include "game/economy/ui/SkinCostLabel.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/events/SkinsControllerEvents.h"

namespace game {

void SkinCostLabel::OnCreate() {
    _label = GetGameObject().GetComponent<engine::Label>();
    if (!_label) engine::Log::Error("SkinCostLabel " + GetGameObject().Path() + ": no Label on its object");
    SkinsControllerEvents::SkinCostChanged.Add(this, &SkinCostLabel::OnSkinCostChanged);
}

void SkinCostLabel::OnSkinCostChanged(int cost, SkinType skinType) {
    // Labels of both kinds hear the same event, so without this test a cable price would overwrite
    // a power-box one.
    if (skinType != assosiatedSkinType) return;
    if (engine::Label* label = _label.Get()) label->text = std::to_string(cost);
}

const bool SkinCostLabel::_registered = [] {
    // The kind comes from content; left at None, the label ignores cable and power-box prices
    // alike.
    engine::RegisterComponent<SkinCostLabel>("SkinCostLabel")
        .Field("assosiatedSkinType", &SkinCostLabel::assosiatedSkinType);
    return true;
}();

}  // namespace game
