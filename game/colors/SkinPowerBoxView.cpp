/*
 * Puts a colour's materials into the slots of a power-box model and writes the shader values that
 * make it glow and blink. ApplyColorMaterial replaces the material of each slot and then sets the
 * glow centre; ToggleBlinking changes values on the materials already in place. Both share the
 * slot list and fill it through InitializeSkin on first use, so neither needs an earlier call to
 * it.
 */
#include "game/colors/SkinPowerBoxView.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace game {

void SkinPowerBoxView::InitializeSkin() {
    // Authored slots are kept. A repeated call adds nothing, because the list is no longer empty.
    // On an object without a renderer the added slot holds an unset reference, which both loops
    // skip.
    if (defaultMaterialSlots.empty())
        defaultMaterialSlots.push_back({GetGameObject().GetComponent<engine::Renderer>(), 0, 0});
    _isInitialized = true;
}

engine::Vec3 SkinPowerBoxView::GlowWorldPosition() const {
    return glowPosition ? glowPosition->Position() : GetTransform().Position();
}

void SkinPowerBoxView::ApplyColorMaterial(const ElectroColorConfig* electroColor, int skinId,
                                          const engine::Vec3& glowPoint) {
    // Runs before the colour check, so a call with a null colour still prepares the slots but
    // leaves their materials as they are.
    if (!_isInitialized) InitializeSkin();
    if (!electroColor) return;
    for (const ElectroMaterialSlots& slot : defaultMaterialSlots) {
        if (!slot.meshRenderer || slot.materialIndex < 0) continue;
        // The parameter hides the member of the same name, so the caller's skin id decides which
        // materials are used.
        engine::MaterialAsset* asset = electroColor->GetMaterialForPowerBox(skinId, slot.configIndex);
        // A colour without a material for this slot gets a new default one, so the previous colour
        // does not stay visible. This has to come before GetMaterial below, or the glow centre
        // would be written to the material being replaced.
        slot.meshRenderer->SetSharedMaterial(asset ? asset->Shared() : std::make_shared<engine::Material>(),
                                             slot.materialIndex);
        // The glow centre is this box's own: it goes on the renderer's copy, not on the colour's
        // material that every box of this colour shares.
        if (engine::Material* material = slot.meshRenderer->GetMaterial(slot.materialIndex))
            material->SetVector("_Pos", engine::Vec4(glowPoint, 0.0f));
    }
}

void SkinPowerBoxView::ToggleBlinking(bool shouldBlink, float blinkSpeed) {
    if (!_isInitialized) InitializeSkin();
    // Read once per call from the marker or the model itself, whereas ApplyColorMaterial takes the
    // point from its caller.
    const engine::Vec4 glow(GlowWorldPosition(), 0.0f);
    for (const ElectroMaterialSlots& slot : defaultMaterialSlots) {
        if (!slot.meshRenderer) continue;
        engine::Material* material = slot.meshRenderer->GetMaterial(slot.materialIndex);
        if (!material) continue;
        // Only Tiny boxes get their own radius; for other types "_Rad" keeps the value it has.
        if (type == ColorTargetType::Tiny) material->SetFloat("_Rad", 0.35f);
        material->SetVector("_Pos", glow);
        // The shader takes the switch as a float, 1 for on and 0 for off. The speed below is
        // written in both cases.
        material->SetFloat("_Animate", shouldBlink ? 1.0f : 0.0f);
        material->SetFloat("_AnimSpeed", blinkSpeed);
    }
}

const bool SkinPowerBoxView::_registered = [] {
    engine::RegisterEnum<ColorTargetType>("ColorTargetType", {{"None", ColorTargetType::None},
                                                              {"Rectangle", ColorTargetType::Rectangle},
                                                              {"Square", ColorTargetType::Square},
                                                              {"Tiny", ColorTargetType::Tiny},
                                                              {"Floor", ColorTargetType::Floor},
                                                              {"Triangle", ColorTargetType::Triangle},
                                                              {"Rhomb", ColorTargetType::Rhomb},
                                                              {"Hexagon", ColorTargetType::Hexagon}});
    engine::RegisterComponent<SkinPowerBoxView>("SkinPowerBoxView")
        .Field("targetType", &SkinPowerBoxView::type)  // "type" names the component in content
        .Field("skinId", &SkinPowerBoxView::skinId)
        .Field("glowPosition", &SkinPowerBoxView::glowPosition)
        .Field("defaultMaterialSlots", &SkinPowerBoxView::defaultMaterialSlots);
    return true;
}();

}  // namespace game
