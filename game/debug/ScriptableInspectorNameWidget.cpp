/*
 * Writes an asset's id and type name into a heading label, and does nothing when the label is not
 * set.
 */
#include "game/debug/ScriptableInspectorNameWidget.h"

#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"
#include "engine/ui/Label.h"

namespace game {

void ScriptableInspectorNameWidget::SetUp(const engine::Asset& asset) {
    // Id Skins with type name SkinsConfig shows as "Skins (SkinsConfig)".
    if (engine::Label* label = nameLabel.Get()) label->text = asset.Id() + " (" + asset.TypeName() + ")";
}

const bool ScriptableInspectorNameWidget::_registered = [] {
    engine::RegisterComponent<ScriptableInspectorNameWidget>("ScriptableInspectorNameWidget")
        .Field("nameLabel", &ScriptableInspectorNameWidget::nameLabel);
    return true;
}();

}  // namespace game
