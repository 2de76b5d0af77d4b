/*
 * Compares a connector's colour with the expected one and shows the result on a replaceable skin
 * model. A ColorChanged event from the connector leads to OnColorChanged, which reports a flip and
 * starts a fast blink that OnUpdate later slows down. A skin request takes a separate path: it
 * picks a model for the box's shape, settles the expected colour and swaps the model, so
 * _boxSkinObject can change or become empty between events.
 */
#include "game/colors/ElectroColorTarget.h"

#include "engine/container/Container.h"
#include "engine/content/Instantiate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/colors/ElectroColorConnector.h"
#include "game/colors/ElectroColorOverride.h"
#include "game/colors/SkinPowerBoxView.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/config/SkinsConfig.h"
#include "game/core/events/SkinsControllerEvents.h"

namespace game {

void ElectroColorTarget::OnCreate() {
    _baseConnector = GetGameObject().GetComponentInChildren<ElectroColorConnector>();
    _boxSkinObject = GetGameObject().GetComponentInChildren<SkinPowerBoxView>();
    if (ElectroColorConnector* connector = _baseConnector.Get())
        connector->ColorChanged.Add(this, &ElectroColorTarget::OnColorChanged);
    // Taken when bound rather than injected: boards built without the skins (tools, colour tests)
    // keep the model they were authored with.
    if (const engine::Container* container = GetWorld().GetContainer())
        _skinsConfig = container->Resolve<SkinsConfig>();
    SkinsControllerEvents::RequestSkinApply.Add(this, &ElectroColorTarget::OnSkinApplyRequested);
}

bool ElectroColorTarget::IsTargetAchieved() const {
    const ElectroColorConnector* connector = _baseConnector.Get();
    // Compares pointers, so a different asset that looks the same does not count.
    return connector && connector->GetCurrentColor() == expectedColor;
}

void ElectroColorTarget::OnColorChanged(ElectroColorConfig*) {
    const bool achieved = IsTargetAchieved();
    // Every pass repeats the colour; only a change of state counts.
    if (achieved == _isBlinking) return;
    _isBlinking = achieved;
    if (SkinPowerBoxView* skin = _boxSkinObject.Get()) skin->ToggleBlinking(achieved, kStateChangeBlinkSpeed);
    // A flip during a running blink starts the full time again.
    _animateTimer = _blinkTime;
    TargetFinishedChanged.Raise(achieved);
}

void ElectroColorTarget::OnUpdate() {
    // The timer rests at or below zero, so the settled speed is set once, on the frame that
    // crosses zero. With 0.1 s frames, 0.33 falls to 0.23, 0.13, 0.03 and then -0.07, where the
    // blink settles.
    if (_animateTimer <= 0.0f) return;
    _animateTimer -= engine::Time::DeltaTime();
    if (_animateTimer > 0.0f) return;
    if (SkinPowerBoxView* skin = _boxSkinObject.Get()) skin->ToggleBlinking(_isBlinking, kSettledBlinkSpeed);
}

void ElectroColorTarget::ApplyPowerBoxSkin(int skinId, const engine::TemplateRef& model) {
    // Done before the empty-model return, so the override counts even when the model stays, and
    // before the new model is created, so effects inside it compare themselves with the final
    // colour.
    if (_colorsConfig)
        expectedColor =
            ApplyStoredColorOverride(*_colorsConfig, expectedColor, "target " + GetGameObject().Path());
    if (model.Empty()) return;

    SkinPowerBoxView* current = _boxSkinObject.Get();
    // The parent has to be read from the old model before that model is destroyed; a box without
    // one takes the new model directly under itself.
    engine::Transform* parent = current ? current->GetTransform().Parent() : &GetTransform();
    engine::GameObject* created = engine::Instantiate(model.path, parent);
    if (current) GetWorld().Destroy(&current->GetGameObject());
    SkinPowerBoxView* skin = created ? created->GetComponentInChildren<SkinPowerBoxView>(true) : nullptr;
    // Assigned even when null, so the blink calls skip a model that has no view instead of
    // reaching the destroyed one.
    _boxSkinObject = skin;
    if (!skin) return;
    skin->ApplyColorMaterial(expectedColor, skinId, skin->GlowWorldPosition());
    skin->ToggleBlinking(false, 0.0f);
}

void ElectroColorTarget::OnSkinApplyRequested(int skinId, SkinConfig* skinConfig) {
    if (!skinConfig || skinConfig->type != SkinType::PowerBox || !_skinsConfig) return;
    const PowerBoxSkinModel* model = _skinsConfig->GetPowerBoxSkinView(type, skinId);
    if (!model)
        engine::Log::Warning("No power-box model for the shape of target " + GetGameObject().Path() +
                             " (skin " + std::to_string(skinId) + "); it keeps the model it has");
    // An empty reference still goes through, because ApplyPowerBoxSkin reads the colour override
    // before it looks at the model.
    ApplyPowerBoxSkin(skinId, model ? model->model : engine::TemplateRef{});
}

void ElectroColorTarget::DebugRefreshColor() {
    engine::MeshRenderer* renderer = _boxMeshRenderer.Get();
    // The renderer may be gone after a skin change, in which case nothing happens.
    if (!expectedColor || !renderer) return;
    if (engine::MaterialAsset* asset = expectedColor->GetMaterialForPowerBox(0, 0))
        renderer->SetSharedMaterial(asset->Shared(), 0);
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
