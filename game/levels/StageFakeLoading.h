#pragma once
// The loading animation between two stages: a shape that fills with the colour of the coming loading
// as the loading phase runs, from a marker at its start to one at its end. The colour cycles through
// the palette (never its first entry, the unpowered colour) as the stage index grows. The object
// appears when loading starts and goes half a second after the next stage is spawned, so the new
// stage is already in place behind it.
//
// The filling shape is the first tube beneath the object; its material reads "_Color" and
// "_ColorDistanceLimit" (how far along the gradient the fill has come, in world units).
#include "engine/math/Curve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class MeshRenderer;
class TubeRenderer;
}  // namespace engine

namespace game {

class ElectroColorConfig;
class ElectroColorsConfig;
class StageConfig;

class StageFakeLoading : public engine::Component {
public:
    static constexpr float kMinDistanceValue = -8.0f;
    static constexpr float kMaxDistanceValue = 14.5f;
    static constexpr float kHideDelay = 0.5f;

    engine::Curve loadingAnimationCurve;
    engine::Ref<engine::MeshRenderer> startingCircle;
    engine::Ref<engine::MeshRenderer> finishingCircle;

    void OnCreate() override;
    void OnUpdate() override;

    void OnStageFinished(int stageId, bool success);
    void OnLoadingStarted();
    void OnLoadingProgressChanged(float progress);
    void OnStageSpawnRequested(int stageId, StageConfig* stageConfig);

    // The palette index of the loading colour; −1 before any stage has finished.
    int CurrentMaterial() const { return _currentMaterial; }
    float HideDelay() const { return _hideDelay; }
    engine::TubeRenderer* FillingShape() const { return _meshRenderer.Get(); }

private:
    ElectroColorConfig* PaletteEntry(int index) const;
    void SetCableMaterial(engine::MeshRenderer* renderer, const ElectroColorConfig* color) const;

    ElectroColorsConfig* _electroColors = nullptr;
    engine::GameObject* _gameObjectCached = nullptr;
    engine::Ref<engine::TubeRenderer> _meshRenderer;
    const float _minDistanceValue = kMinDistanceValue;
    const float _maxDistanceValue = kMaxDistanceValue;
    int _currentMaterial = -1;
    float _hideDelay = -1.0f;

    static const bool _registered;
};

}  // namespace game
