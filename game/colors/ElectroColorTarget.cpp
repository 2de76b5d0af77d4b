#include "game/colors/ElectroColorTarget.h"

#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/colors/ElectroColorOverride.h"
#include "game/colors/SkinPowerBoxView.h"
#include "game/config/ElectroColorsConfig.h"

namespace game {

void ElectroColorTarget::OnCreate() {
    _baseConnector = GetGameObject().GetComponentInChildren<ElectroColorConnector>();
    _boxSkinObject = GetGameObject().GetComponentInChildren<SkinPowerBoxView>();
    if (ElectroColorConnector* connector = _baseConnector.Get())
        connector->ColorChanged.Add(this, &ElectroColorTarget::OnColorChanged);
}

void ElectroColorTarget::OnDestroy() {
    // The connector may have gone first (it is a child of the box).
    if (ElectroColorConnector* connector = _baseConnector.Get())
        connector->ColorChanged.Remove(this, &ElectroColorTarget::OnColorChanged);
}

bool ElectroColorTarget::IsTargetAchieved() const {
    const ElectroColorConnector* connector = _baseConnector.Get();
    return connector && connector->GetCurrentColor() == expectedColor;
}

void ElectroColorTarget::OnColorChanged(ElectroColorConfig*) {
    const bool achieved = IsTargetAchieved();
    // Every pass repeats the colour; only a change of state counts.
    if (achieved == _isBlinking) return;
    _isBlinking = achieved;
    if (SkinPowerBoxView* skin = _boxSkinObject.Get()) skin->ToggleBlinking(achieved, kStateChangeBlinkSpeed);
    _animateTimer = _blinkTime;
    TargetFinishedChanged.Raise(achieved);
}

void ElectroColorTarget::OnUpdate() {
    if (_animateTimer <= 0.0f) return;
    _animateTimer -= engine::Time::DeltaTime();
    if (_animateTimer > 0.0f) return;
    if (SkinPowerBoxView* skin = _boxSkinObject.Get()) skin->ToggleBlinking(_isBlinking, kSettledBlinkSpeed);
}

void ElectroColorTarget::ApplyPowerBoxSkin(int skinId, const engine::TemplateRef& model) {
    if (_colorsConfig)
        expectedColor =
            ApplyStoredColorOverride(*_colorsConfig, expectedColor, "target " + GetGameObject().Path());
    if (model.Empty()) return;

    SkinPowerBoxView* current = _boxSkinObject.Get();
    engine::Transform* parent = current ? current->GetTransform().Parent() : &GetTransform();
    engine::GameObject* created = engine::Instantiate(model.path, parent);
    if (current) GetWorld().Destroy(&current->GetGameObject());
    SkinPowerBoxView* skin = created ? created->GetComponentInChildren<SkinPowerBoxView>(true) : nullptr;
    _boxSkinObject = skin;
    if (!skin) return;
    skin->ApplyColorMaterial(expectedColor, skinId, skin->GlowWorldPosition());
    skin->ToggleBlinking(false, 0.0f);
}

void ElectroColorTarget::DebugRefreshColor() {
    if (!expectedColor || !_boxMeshRenderer) return;
    if (engine::MaterialAsset* asset = expectedColor->GetMaterialForPowerBox(0, 0))
        _boxMeshRenderer->SetSharedMaterial(asset->Shared(), 0);
}

const bool ElectroColorTarget::_registered = [] {
    engine::RegisterComponent<ElectroColorTarget>("ElectroColorTarget")
        .Field("expectedColor", &ElectroColorTarget::expectedColor)
        .Field("targetType", &ElectroColorTarget::type)  // "type" names the component in content
        .Field("neonCableAttachementPoint", &ElectroColorTarget::neonCableAttachementPoint)
        .Field("skipAttachingToNeon", &ElectroColorTarget::skipAttachingToNeon)
        .Field("skipSegmentFinishedAnimation", &ElectroColorTarget::skipSegmentFinishedAnimation)
        .Field("boxMeshRenderer", &ElectroColorTarget::_boxMeshRenderer)
        .Inject(&ElectroColorTarget::_colorsConfig, "_colorsConfig");
    return true;
}();

}  // namespace game
