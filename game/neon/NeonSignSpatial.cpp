/*
 * Drives a sign whose one renderer holds a material slot for each part. Initialize finds the
 * renderer, fills its slots from the palette and sets their `_OverallPower` to zero;
 * SetLightAmount then brightens one slot at a time. The lit and unlit calls switch only shadows,
 * and show and hide switch only the renderer. Until Initialize has found a renderer, these calls
 * do nothing.
 */
#include "game/neon/NeonSignSpatial.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/config/ElectroColorsConfig.h"

namespace game {

void NeonSignSpatial::Initialize(const std::vector<ElectroColorConfig*>& electroColors) {
    _neonRenderer = GetGameObject().GetComponentInChildren<engine::Renderer>(true);
    engine::Renderer* renderer = _neonRenderer.Get();
    if (!renderer) {
        engine::Log::Error("NeonSignSpatial " + GetGameObject().Path() + ": no renderer beneath it");
        return;
    }
    std::vector<std::shared_ptr<engine::Material>> slots;
    for (const ElectroColorConfig* color : electroColors) {
        engine::MaterialAsset* asset =
            color ? color->GetMaterialForType(ElectroColorType::NeonSpatial) : nullptr;
        // A null colour, or one with no spatial material, still takes up a slot, so that slot i
        // goes on matching part i: with colours {A, null, B}, B stays in slot 2.
        slots.push_back(asset ? asset->Shared() : std::make_shared<engine::Material>("NeonSpatial"));
    }
    renderer->SetSharedMaterials(std::move(slots));
    // The palette's material is shared by every sign of that colour: darken this sign's own copy.
    for (int i = 0; i < renderer->MaterialCount(); ++i)
        if (engine::Material* material = renderer->GetMaterial(i)) material->SetFloat("_OverallPower", 0.0f);
}

void NeonSignSpatial::SetLightAmount(int materialIndex, float litAmount) {
    if (engine::Renderer* renderer = _neonRenderer.Get())
        if (engine::Material* material = renderer->GetMaterial(materialIndex))
            material->SetFloat("_OverallPower", litAmount);
}

void NeonSignSpatial::SetAsLit() {
    // Brightness is not touched here; it comes from SetLightAmount alone.
    if (engine::Renderer* renderer = _neonRenderer.Get())
        renderer->castShadows = renderer->receiveShadows = false;
}

void NeonSignSpatial::SetAsUnlit() {
    if (engine::Renderer* renderer = _neonRenderer.Get())
        renderer->castShadows = renderer->receiveShadows = true;
}

void NeonSignSpatial::ShowNeon() {
    if (engine::Renderer* renderer = _neonRenderer.Get()) renderer->SetEnabled(true);
}

void NeonSignSpatial::HideNeon() {
    if (engine::Renderer* renderer = _neonRenderer.Get()) renderer->SetEnabled(false);
}

const bool NeonSignSpatial::_registered = [] {
    engine::RegisterComponent<NeonSignSpatial>("NeonSignSpatial");
    return true;
}();

}  // namespace game
