#pragma once
// One of a target box's per-colour effects: it plays while the box is satisfied and stops when it is
// not, but only the effect of the colour the box expects listens at all (decided at creation, after
// any colour override the skin brought). Boxes marked to skip the segment-finished show stay quiet.
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace game {

class ElectroColorConfig;
class ElectroColorTarget;

class ElectroColorTargetParticleSystemController : public engine::Component {
public:
    ElectroColorConfig* assosiatedColor = nullptr;

    void OnCreate() override;

    void OnTargetFinishedChanged(bool achieved);

private:
    bool ExpectsMyColor(const ElectroColorTarget* target) const;

    engine::Ref<ElectroColorTarget> _parentTarget;
    engine::Ref<engine::ParticleSystem> _particleSystem;

    static const bool _registered;
};

}  // namespace game
