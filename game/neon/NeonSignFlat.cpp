/*
 * Draws a sign as separate flat parts whose brightness is set through material properties.
 * Initialize has to come first: it fills _neonRenderers, which the other methods loop over or
 * index, and gives each coloured part its material. SetLightAmount then moves single parts between
 * dark and lit until StartAnimation sets all of them to full and hands the materials to the
 * animation controller. Shadows and visibility are switched separately and leave the materials
 * alone.
 */
#include "game/neon/NeonSignFlat.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "game/config/CameraConfig.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/neon/NeonSignFlatAnimationController.h"

namespace game {

void NeonSignFlat::Initialize(const std::vector<ElectroColorConfig*>& electroColors) {
    const std::vector<engine::Renderer*> renderers =
        GetGameObject().GetComponentsInChildren<engine::Renderer>(true);
    _neonRenderers.assign(renderers.begin(), renderers.end());
    _animationController = GetGameObject().GetComponent<NeonSignFlatAnimationController>();
    if (!_animationController)
        engine::Log::Error("NeonSignFlat " + GetGameObject().Path() +
                           ": no NeonSignFlatAnimationController on it");
    // Too few renderers is reported but not fatal: the loop below stops at the shorter of the two
    // lists. Renderers beyond the colours keep the material they have.
    if (_neonRenderers.size() < electroColors.size())
        engine::Log::Error("NeonSignFlat " + GetGameObject().Path() + ": " +
                           std::to_string(electroColors.size()) + " colours but " +
                           std::to_string(_neonRenderers.size()) + " renderers");
    const engine::Color background = _config ? _config->backgroundColor : engine::Color(0, 0, 0, 1);
    for (std::size_t i = 0; i < electroColors.size() && i < _neonRenderers.size(); ++i) {
        const ElectroColorConfig* color = electroColors[i];
        engine::MaterialAsset* asset =
            color ? color->GetMaterialForType(ElectroColorType::NeonFlat) : nullptr;
        // Cloned so that the writes below stay on this part and do not reach other users of the
        // colour's shared material. A missing colour or asset gets a new plain material instead.
        auto material = asset ? asset->Shared()->Clone() : std::make_shared<engine::Material>("NeonFlat");
        // The unlit state, with the same power, mix and value that SetLightAmount writes for 0.
        material->SetFloat("_OverallPower", 0.0f);
        material->SetColor("_EditModeColor", background);
        material->SetFloat("_MinimumPower", 0.1f);
        material->SetFloat("_EditModeMix", 1.0f);
        material->SetFloat("_Value", -1.0f);
        renderers[i]->SetSharedMaterial(std::move(material), 0);
    }
}

void NeonSignFlat::SetLightAmount(int materialIndex, float litAmount) {
    // From StartAnimation on, the controller writes these same properties, so a late call here
    // would disturb its pattern.
    if (_overridenWithAnimator) return;
    if (materialIndex < 0 || materialIndex >= static_cast<int>(_neonRenderers.size())) return;
    engine::Renderer* renderer = _neonRenderers[materialIndex].Get();
    if (engine::Material* material = renderer ? renderer->GetMaterial(0) : nullptr) {
        material->SetFloat("_OverallPower", litAmount);
        material->SetFloat("_EditModeMix", 1.0f - litAmount);
        // Runs from -1 when dark to -0.15 when fully lit; at 0.5 it is -0.575. The end value
        // matches the one in StartAnimation, so a part that is already full does not jump.
        material->SetFloat("_Value", -1.0f + 0.85f * litAmount);
    }
}

void NeonSignFlat::StartAnimation() {
    for (const engine::Ref<engine::Renderer>& renderer : _neonRenderers) {
        if (!renderer) continue;
        if (engine::Material* material = renderer->GetMaterial(0)) {
            material->SetFloat("_OverallPower", 1.0f);
            material->SetFloat("_EditModeMix", 0.0f);
            material->SetFloat("_Value", -0.15f);
        }
    }
    // Nothing here resets this flag, so SetLightAmount has no effect for the rest of this
    // component's life.
    _overridenWithAnimator = true;
    // The controller's first step comes only after its delayTime, so until then the whole sign
    // shows the full light set above.
    if (_animationController) _animationController->StartAnimation(false);
}

void NeonSignFlat::SetShadows(bool on) {
    // Covers every renderer found under the object, including those without a colour of their own.
    for (const engine::Ref<engine::Renderer>& renderer : _neonRenderers) {
        if (!renderer) continue;
        renderer->castShadows = on;
        renderer->receiveShadows = on;
    }
}

void NeonSignFlat::SetAsLit() {
    SetShadows(false);
}

void NeonSignFlat::SetAsUnlit() {
    SetShadows(true);
}

void NeonSignFlat::ShowNeon() {
    for (const engine::Ref<engine::Renderer>& renderer : _neonRenderers)
        if (renderer) renderer->SetEnabled(true);
}

void NeonSignFlat::HideNeon() {
    for (const engine::Ref<engine::Renderer>& renderer : _neonRenderers)
        if (renderer) renderer->SetEnabled(false);
}

const bool NeonSignFlat::_registered = [] {
    engine::RegisterComponent<NeonSignFlat>("NeonSignFlat").Inject(&NeonSignFlat::_config, "_config");
    return true;
}();

}  // namespace game
