#pragma once
// The rods a sign hangs from: after a won stage they wait two seconds and then ease down to their
// resting place, no longer casting shadows. `doNotHide` keeps them where they are authored.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

namespace game {

class NeonPoleSupport : public engine::Component {
public:
    engine::Ref<engine::Transform> poleTransform;
    bool doNotHide = false;

    void OnCreate() override;
    void OnUpdate() override;

    void OnStageFinished(int stageId, bool success);

    bool IsFallingDown() const { return _fallingDown; }

private:
    static constexpr float _targetPosition = 0.5f;
    static constexpr float _fallSpeed = 2.0f;
    static constexpr float _delayTime = 2.0f;

    std::vector<engine::Ref<engine::Renderer>> _renderers;
    float _delayTimer = 2.5f;
    bool _fallingDown = false;

    static const bool _registered;
};

}  // namespace game
