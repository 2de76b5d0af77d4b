/*
 * Keeps track of the sign and part being edited and turns requests from the panel into changes of
 * that sign. The last spawned set is remembered; an edit request picks a sign from it and starts
 * at part 0, the arrows move the part index, and a swatch replaces the material in that slot. One
 * index serves for the part, its colour entry and its material slot, which is why CanCustomize
 * compares the counts. Changes of part or colour are announced through SelectedColorChanged, which
 * the swatches and the label follow.
 */
#include "game/neon/customize/CustomizeNeonController.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/core/events/CustomizeNeonEditButtonEvents.h"
#include "game/core/events/NeonSetsControllerEvents.h"
#include "game/neon/NeonSignSpatial.h"
#include "game/neon/NeonView.h"
#include "game/neon/customize/CustomizeButtonApplyButton.h"
#include "game/neon/customize/CustomizeNeonChangeEditedMaterialButton.h"
#include "game/neon/customize/CustomizeNeonMaterialWidget.h"
#include "game/neon/sets/NeonSetView.h"

namespace game {

void CustomizeNeonController::OnCreate() {
    NeonSetsControllerEvents::NeonSetSpawned.Add(this, &CustomizeNeonController::OnNeonSetSpawned);
    CustomizeNeonMaterialWidget::NeonMaterialChangeRequested.Add(
        this, &CustomizeNeonController::OnNeonMaterialChangeRequested);
    CustomizeNeonChangeEditedMaterialButton::MoveToNextMaterialRequest.Add(
        this, &CustomizeNeonController::OnMoveToNextMaterialRequest);
    CustomizeButtonApplyButton::CustomizationApplyRequested.Add(
        this, &CustomizeNeonController::OnCustomizationApplyRequested);
    CustomizeNeonEditButtonEvents::NeonEditRequested.Add(this, &CustomizeNeonController::StartNeonEdit);
}

bool CustomizeNeonController::CanCustomize(const NeonView& neon) {
    // The cast also gives null when the view has no sign renderer, so such a view is refused as
    // well.
    const auto* spatial = dynamic_cast<const NeonSignSpatial*>(neon.GetSignRenderer());
    const engine::Renderer* renderer = neon.GetRenderer();
    return spatial && renderer && neon.PartCount() > 0 && renderer->MaterialCount() == neon.PartCount();
}

void CustomizeNeonController::StartNeonEdit(int neonIndex) {
    NeonSetView* set = _currentNeonSet.Get();
    if (!set || set->GetNeonsInSet().empty()) {
        engine::Log::Warning("Neon customisation: no neon set is on display; nothing to edit");
        return;
    }
    const auto& neons = set->GetNeonsInSet();
    const int count = static_cast<int>(neons.size());
    // Wraps an index from outside the set, negative ones too, because % keeps the sign of its left
    // side: with 3 signs, -1 becomes (-1 + 3) % 3 = 2 and 4 becomes (1 + 3) % 3 = 1.
    NeonView* neon = neons[static_cast<std::size_t>(((neonIndex % count) + count) % count)].Get();
    if (!neon || neon->PartCount() == 0) return;
    _currentNeon = neon;
    _currentRenderer = neon->GetRenderer();
    _currentMaterialIndex = 0;
    // Raised before CustomizationStarted, so the swatches are told the colour of part 0 before the
    // window is told to open. The part label learns its count from the second event and rewrites
    // its text then.
    SelectedColorChanged.Raise(neon->neonColors[0], 0);
    CustomizationStarted.Raise(neon, 0);
}

void CustomizeNeonController::RaiseSelectedColor() {
    NeonView* neon = _currentNeon.Get();
    if (!neon || _currentMaterialIndex < 0 || _currentMaterialIndex >= neon->PartCount()) return;
    SelectedColorChanged.Raise(neon->neonColors[static_cast<std::size_t>(_currentMaterialIndex)],
                               _currentMaterialIndex);
}

void CustomizeNeonController::ChangeEditedMaterialToNext() {
    NeonView* neon = _currentNeon.Get();
    if (!neon || neon->PartCount() == 0) return;
    // Steps from the last part back to the first: with 3 parts, 2 goes to 0.
    _currentMaterialIndex = (_currentMaterialIndex + 1) % neon->PartCount();
    RaiseSelectedColor();
}

void CustomizeNeonController::ChangeEditedMaterialToPrevious() {
    NeonView* neon = _currentNeon.Get();
    if (!neon || neon->PartCount() == 0) return;
    // The first part is handled apart because (0 - 1) % 3 is -1 in C++, not 2.
    _currentMaterialIndex = _currentMaterialIndex <= 0 ? neon->PartCount() - 1 : _currentMaterialIndex - 1;
    RaiseSelectedColor();
}

void CustomizeNeonController::OnMoveToNextMaterialRequest(bool forward) {
    if (forward)
        ChangeEditedMaterialToNext();
    else
        ChangeEditedMaterialToPrevious();
}

void CustomizeNeonController::OnNeonMaterialChangeRequested(ElectroColorConfig* color) {
    NeonView* neon = _currentNeon.Get();
    engine::Renderer* renderer = _currentRenderer.Get();
    // A swatch with no colour sends null and is ignored, as is a click made before an edit has
    // started.
    if (!neon || !renderer || !color || _currentMaterialIndex < 0 ||
        _currentMaterialIndex >= neon->PartCount())
        return;
    // A local list in which only the edited slot is replaced; the other slots go back to the
    // renderer as they came.
    std::vector<std::shared_ptr<engine::Material>> materials = renderer->SharedMaterials();
    const auto slot = static_cast<std::size_t>(_currentMaterialIndex);
    if (slot < materials.size()) {
        engine::MaterialAsset* asset = color->GetMaterialForType(ElectroColorType::NeonSpatial);
        if (asset) {
            // The sign's own copy, lit as brightly as the part it replaces.
            auto material = std::make_shared<engine::Material>(*asset->Shared());
            // Without this the part would jump to the power stored in the palette's material: a
            // part at 0.4 stays at 0.4 in its new colour. An empty slot has no power to carry
            // over, so the palette's value stays.
            if (materials[slot])
                material->SetFloat("_OverallPower", materials[slot]->GetFloat("_OverallPower", 1.0f));
            materials[slot] = std::move(material);
        }
    }
    // Has to be set before RaiseSelectedColor, which reads the colour to announce from this list.
    neon->neonColors[slot] = color;
    renderer->SetSharedMaterials(std::move(materials));
    RaiseSelectedColor();
}

void CustomizeNeonController::OnCustomizationApplyRequested() {
    // Applying before an edit has started sends a null sign and index -1, so listeners have to
    // accept both.
    CustomizationFinished.Raise(_currentNeon.Get(), _currentMaterialIndex);
}

const bool CustomizeNeonController::_registered = [] {
    engine::RegisterComponent<CustomizeNeonController>("CustomizeNeonController");
    return true;
}();

}  // namespace game
