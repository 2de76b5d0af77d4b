#pragma once
// One short decorative cable at a segment's neon connector. Its loose end is pulled onto a target box;
// it hangs freely for a while after it is shown and then freezes, and once the segment is solved the
// light runs along it away from the box. It takes no part in the puzzle.
#include <vector>

#include "engine/math/Types.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class GameObject;
class RigidBody;
class Transform;
class TubeRenderer;
}  // namespace engine

namespace game {

class ElectroColorTarget;
class NeonsConfig;

class SegmentTargetToNeonCable : public engine::Component {
public:
    static constexpr const char* kPointPositionProperty = "_PointPosition";
    static constexpr const char* kDistanceProperty = "_Distance";

    engine::Ref<engine::RigidBody> baseTip;
    engine::Ref<engine::RigidBody> attachableTip;
    bool connected = false;

    void OnUpdate() override;

    void Initialize();
    void ResetCable();
    void ActivateAndAttachToTarget(ElectroColorTarget* electroTarget);
    void LitUp();
    engine::Vec3 GetBaseTipPosition() const;

    void HandlePhysicsShutDown();
    void HandleMoveToTargetPoint();
    void HandleLightUpAnimation();

    ElectroColorTarget* GetConnectedTarget() const { return _connectedPowerBox.Get(); }
    bool IsLitUp() const { return _litUp; }
    float GetLitUpDistance() const { return _litUpDistance; }
    engine::TubeRenderer* GetCableRenderer() const { return _cableRenderer.Get(); }
    const std::vector<engine::Ref<engine::RigidBody>>& GetAllRigidbodies() const { return _allRigidbodies; }

private:
    void ApplyTargetMaterial();

    NeonsConfig* _neonsConfig = nullptr;
    engine::GameObject* _gameObjectCached = nullptr;
    engine::Ref<engine::Transform> _baseTipTransform;
    engine::Ref<engine::Transform> _attachableTipTransform;
    std::vector<engine::Ref<engine::RigidBody>> _allRigidbodies;
    engine::Ref<engine::TubeRenderer> _cableRenderer;
    engine::Ref<ElectroColorTarget> _connectedPowerBox;
    float _shutDownPhysicsTimer = 2.0f;
    bool _litUp = false;
    float _litUpDistance = 0.0f;
    engine::Ref<engine::Transform> _targetTransform;  // valid while _connectedPowerBox is alive
    bool _isInitialized = false;

    static const bool _registered;
};

}  // namespace game
