/*
 * Turns stage events into a colour choice, a moving fill and a timed hide. A finished stage picks
 * the palette index, the start of loading shows the object and paints the tube and the starting
 * marker, and each progress event moves the fill. The spawn request only arms a countdown, which
 * OnUpdate runs down before hiding the object. The index must be picked before loading starts,
 * otherwise the loading shows the previous colour.
 */
#include "game/levels/StageFakeLoading.h"

#include <algorithm>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"
#include "engine/render/TubeRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/core/events/StagesControllerEvents.h"

namespace game {

void StageFakeLoading::OnCreate() {
    _gameObjectCached = &GetGameObject();
    _meshRenderer = _gameObjectCached->GetComponentInChildren<engine::TubeRenderer>(true);
    const std::string where = "StageFakeLoading " + _gameObjectCached->Path();
    if (!_meshRenderer) engine::Log::Error(where + ": no tube beneath it to fill");
    if (!startingCircle || !finishingCircle)
        engine::Log::Error(where + ": startingCircle and finishingCircle must both be set");
    if (!_electroColors || _electroColors->colors.size() < 2)
        engine::Log::Error(where + ": the palette needs at least two colours to pick a loading colour");

    // Subscribed at creation and not on enable, so the object still hears LoadingStarted while it
    // is hidden and can show itself again.
    StagesControllerEvents::StageFinished.Add(this, &StageFakeLoading::OnStageFinished);
    StagesControllerEvents::LoadingStarted.Add(this, &StageFakeLoading::OnLoadingStarted);
    StagesControllerEvents::LoadingProgressChanged.Add(this, &StageFakeLoading::OnLoadingProgressChanged);
    StagesControllerEvents::RequestStageSpawn.Add(this, &StageFakeLoading::OnStageSpawnRequested);
}

// Returns null for the starting index of -1 and for a missing or short palette; callers then leave
// the materials as they are.
ElectroColorConfig* StageFakeLoading::PaletteEntry(int index) const {
    if (!_electroColors || index < 0 || index >= static_cast<int>(_electroColors->colors.size()))
        return nullptr;
    return _electroColors->colors[index];
}

void StageFakeLoading::SetCableMaterial(engine::MeshRenderer* renderer,
                                        const ElectroColorConfig* color) const {
    if (!renderer || !color) return;
    if (engine::MaterialAsset* material = color->GetMaterialForType(ElectroColorType::Cable))
        renderer->SetSharedMaterial(material->Shared(), 0);
}

void StageFakeLoading::OnStageFinished(int stageId, bool) {
    const int count = _electroColors ? static_cast<int>(_electroColors->colors.size()) : 0;
    // With one colour the divisor below would be zero. The earlier index is kept in that case.
    if (count < 2 || stageId < 0) return;
    // With five colours, stages 0 to 3 give entries 1 to 4 and stage 4 gives 1 again, so entry 0
    // never comes up.
    _currentMaterial = stageId % (count - 1) + 1;
}

void StageFakeLoading::OnLoadingStarted() {
    // A countdown left from a spawn seen while hidden must not cut this loading short.
    _hideDelay = -1.0f;
    _gameObjectCached->SetActive(true);
    const ElectroColorConfig* color = PaletteEntry(_currentMaterial);
    if (!color) return;
    if (engine::TubeRenderer* shape = _meshRenderer.Get())
        if (engine::Material* material = shape->GetMaterial(0))
            material->SetColor("_Color", color->neonPointLightColor);
    SetCableMaterial(startingCircle.Get(), color);
}

void StageFakeLoading::OnLoadingProgressChanged(float progress) {
    const float fill = loadingAnimationCurve.Evaluate(progress);
    const float t = std::clamp(fill, 0.0f, 1.0f);
    // Maps 0..1 onto -8..14.5: a fill of 0.5 gives -8 + 22.5 * 0.5 = 3.25. Clamping keeps a curve
    // that overshoots inside that range.
    if (engine::TubeRenderer* shape = _meshRenderer.Get())
        if (engine::Material* material = shape->GetMaterial(0))
            material->SetFloat("_ColorDistanceLimit",
                               _minDistanceValue + (_maxDistanceValue - _minDistanceValue) * t);
    // The end marker lights up only once the fill has arrived.
    SetCableMaterial(finishingCircle.Get(), PaletteEntry(fill >= 1.0f ? _currentMaterial : 0));
}

void StageFakeLoading::OnStageSpawnRequested(int, StageConfig*) {
    _hideDelay = kHideDelay;
}

void StageFakeLoading::OnUpdate() {
    // Zero or less means no countdown is running, so the hide below happens once per spawn
    // request.
    if (_hideDelay <= 0.0f) return;
    _hideDelay -= engine::Time::DeltaTime();
    if (_hideDelay <= 0.0f) _gameObjectCached->SetActive(false);
}

// The lambda runs during static initialisation, which registers the type without an explicit call;
// the bool exists only to trigger it.
const bool StageFakeLoading::_registered = [] {
    engine::RegisterComponent<StageFakeLoading>("StageFakeLoading")
        .Field("loadingAnimationCurve", &StageFakeLoading::loadingAnimationCurve)
        .Field("startingCircle", &StageFakeLoading::startingCircle)
        .Field("finishingCircle", &StageFakeLoading::finishingCircle)
        .Inject(&StageFakeLoading::_electroColors, "_electroColors");
    return true;
}();

}  // namespace game
