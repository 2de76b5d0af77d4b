#pragma once
// A burst under a socket or plug point whenever something is plugged into it or pulled out of it, in
// the particle colour of whatever the point's connector carries. Plug and pull reports only schedule
// the burst; it plays in the late frame step, so several reports in one frame give a single burst.
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class AttachementPoint;
class ElectroColorConfig;
class ElectroColorConnector;

class ElectroColorConnectorParticleSystemView : public engine::Component {
public:
    void OnCreate() override;
    void OnAfterUpdate() override;

    void OnConnectorColorChanged(ElectroColorConfig* newColor);
    void OnPointAttached(AttachementPoint* point);
    void OnPointDetached(AttachementPoint* point);

    ElectroColorConfig* GetCurrentColor() const { return _currentColor; }
    bool IsTriggerScheduled() const { return _triggerScheduled; }

private:
    engine::Ref<engine::ParticleSystem> _particleSystem;
    // The point above, as the plug and pull reports name it; valid while _parentPointAlive is.
    AttachementPoint* _parentAttachementPoint = nullptr;
    engine::Ref<engine::Component> _parentPointAlive;
    engine::ParticleMainModule* _mainModule = nullptr;
    ElectroColorConfig* _currentColor = nullptr;
    bool _triggerScheduled = false;

    static const bool _registered;
};

}  // namespace game
