#pragma once
// The bar that grows across the top of the gameplay screen as the stage's segments are finished. Its
// width eases towards the share of the stage done (between `minWidth` and `maxWidth`); a fresh stage
// (progress 0) empties it at once instead of shrinking it slowly.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {
class RectTransform;
}

namespace game {

class StageProgressBar : public engine::Component {
public:
    static constexpr float kLerpSpeed = 5.0f;

    float minWidth = 0.0f;
    float maxWidth = 600.0f;

    void OnCreate() override;
    void OnUpdate() override;

    void OnStageProgressChanged(float progress);

    float TargetFill() const { return _targetFill; }

private:
    engine::Ref<engine::RectTransform> _targetImage;
    float _targetFill = 0.0f;
    const float _lerpSpeed = kLerpSpeed;

    static const bool _registered;
};

}  // namespace game
