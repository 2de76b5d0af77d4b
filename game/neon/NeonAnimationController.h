#pragma once
// A sign's animator stands still (its "Speed" at 0) until a stage ends, won or lost; then, after
// animationDelay, its speed follows the animationSpeed curve.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Animator;
}

namespace game {

class NeonsConfig;

class NeonAnimationController : public engine::Component {
public:
    static constexpr const char* kSpeedParameter = "Speed";

    void OnCreate() override;
    void OnUpdate() override;

    // Starts the speed ramp as a stage finish does (neon-set displays).
    void PlayNeonAnimation();
    void OnStageFinished(int /*stageId*/, bool /*success*/) { PlayNeonAnimation(); }

    bool IsAnimating() const { return _isAnimating; }
    float AnimationTimer() const { return _animationTimer; }

private:
    NeonsConfig* _neonsConfig = nullptr;
    engine::Ref<engine::Animator> _animatorCached;
    float _animationTimer = 0.0f;
    bool _isAnimating = false;

    static const bool _registered;
};

}  // namespace game
