/*
 * Writes the number of the edited part and the part count into the label on its object. The count
 * arrives only with CustomizationStarted and is kept, because SelectedColorChanged carries just
 * the index.
 */
#include "game/neon/customize/CustomizeNeonPartLabel.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/neon/NeonView.h"
#include "game/neon/customize/CustomizeNeonController.h"

namespace game {

void CustomizeNeonPartLabel::OnCreate() {
    _label = GetGameObject().GetComponent<engine::Label>();
    CustomizeNeonController::CustomizationStarted.Add(this, &CustomizeNeonPartLabel::OnCustomizationStarted);
    CustomizeNeonController::SelectedColorChanged.Add(this, &CustomizeNeonPartLabel::OnSelectedColorChanged);
}

void CustomizeNeonPartLabel::OnCustomizationStarted(NeonView* neon, int materialIndex) {
    _partCount = neon ? neon->PartCount() : 0;
    // The handler ignores the colour, so null is enough to rewrite the text with the new count.
    OnSelectedColorChanged(nullptr, materialIndex);
}

void CustomizeNeonPartLabel::OnSelectedColorChanged(ElectroColorConfig*, int materialIndex) {
    // Indices count from 0 and the text from 1, so index 1 of 3 parts reads 2/3.
    if (engine::Label* label = _label.Get())
        label->text = "PART " + std::to_string(materialIndex + 1) + "/" + std::to_string(_partCount);
}

const bool CustomizeNeonPartLabel::_registered = [] {
    engine::RegisterComponent<CustomizeNeonPartLabel>("CustomizeNeonPartLabel");
    return true;
}();

}  // namespace game
