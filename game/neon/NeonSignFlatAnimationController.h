#pragma once
// The idle animation of a flat sign: the groups of tubes in renderersQueue light one at a time, each for
// delayTime, round and round. Tubes in no group keep whatever look they had.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class Renderer;
}

namespace game {

struct AnimatedRenderersSet {
    std::vector<engine::Ref<engine::Renderer>> renderersSet;
};

class NeonSignFlatAnimationController : public engine::Component {
public:
    float delayTime = 0.33f;  // seconds each group stays lit
    float fadeAmount = 1.0f;
    std::vector<AnimatedRenderersSet> renderersQueue;

    void OnCreate() override;
    void OnUpdate() override;

    // In a neon-set display the unlit groups show the background instead of the dim tube look.
    void StartAnimation(bool isInNeonSet);
    void StopAnimation() { _isAnimating = false; }
    void ProgressAnimation();

    bool IsAnimating() const { return _isAnimating; }
    bool IsInNeonSet() const { return _isInNeonSet; }
    int CurrentRenderersIndex() const { return _currentRenderersIndex; }

private:
    std::vector<engine::Ref<engine::Renderer>> _controlledRenderers;  // every renderer of the queue, once
    float _timer = 0.0f;
    int _currentRenderersIndex = -1;
    bool _isAnimating = false;
    bool _isInNeonSet = false;

    static const bool _registered;
};

}  // namespace game
