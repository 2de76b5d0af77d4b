#pragma once
// One long decorative cable from a segment's connector to the stage's neon sign. It is black when the
// stage is spawned, takes its segment's colour when that segment starts, and lights up from the
// connector towards the sign after a short random delay when the stage is won. Only cables on shown
// objects listen, so only the shown set reacts.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Routine.h"

namespace engine {
class Material;
class MaterialAsset;
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class ElectroColorsConfig;
class NeonsConfig;
class SegmentNeonConnector;
class SegmentView;

class StageNeonConnectionCableView : public engine::Component {
public:
    int segmentIndex = 0;
    engine::Ref<engine::Renderer> cableRenderer;
    engine::Ref<engine::Transform> EndPoint;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnSegmentStarted(SegmentView* segment, int segmentId);
    void OnSegmentFinished(SegmentView* segmentView, int segmentId);
    void OnStageFinished(int stageId, bool success);

    engine::Routine LitAnimation(float maxDistance, float startTimer);
    SegmentNeonConnector* GetAssosiatedNeonConnector() const { return _neonConnector.Get(); }
    void ResetColorToBlack();

    engine::MaterialAsset* GetNeonCableMaterial() const { return _neonCableMaterial; }
    // How many lighting runs have started on this cable (a debug-lit cable must not run again at the win).
    int LitAnimationsStarted() const { return _litAnimationsStarted; }

private:
    void StartLighting(float startTimer);
    engine::Material* CableMaterial() const;

    ElectroColorsConfig* _config = nullptr;
    NeonsConfig* _neonsConfig = nullptr;
    engine::Ref<SegmentNeonConnector> _neonConnector;
    engine::Ref<engine::Transform> _connectorTransform;
    engine::MaterialAsset* _neonCableMaterial = nullptr;
    engine::RoutineId _litRoutine = 0;
    int _litAnimationsStarted = 0;

    static const bool _registered;
};

}  // namespace game
