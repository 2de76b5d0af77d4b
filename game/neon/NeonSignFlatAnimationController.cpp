/*
 * Runs a looping light pattern over groups of renderers, one group lit at a time. OnCreate
 * flattens renderersQueue into _controlledRenderers; StartAnimation resets the timer and index,
 * and OnUpdate calls ProgressAnimation each time delayTime has passed. Each step darkens all the
 * controlled renderers and then lights the current group, so the queue decides the pattern and the
 * flat list decides what gets darkened.
 */
#include "game/neon/NeonSignFlatAnimationController.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

void NeonSignFlatAnimationController::OnCreate() {
    for (const AnimatedRenderersSet& group : renderersQueue)
        for (const engine::Ref<engine::Renderer>& renderer : group.renderersSet)
            if (renderer && std::find(_controlledRenderers.begin(), _controlledRenderers.end(), renderer) ==
                                _controlledRenderers.end())
                _controlledRenderers.push_back(renderer);
    for (const engine::Ref<engine::Renderer>& renderer : _controlledRenderers) {
        if (engine::Material* material = renderer->GetMaterial(0)) {
            material->SetFloat("_EditModeMix", 0.0f);
            material->SetFloat("_UseBGColor", 1.0f);
        }
    }
}

void NeonSignFlatAnimationController::StartAnimation(bool isInNeonSet) {
    _isAnimating = true;
    _timer = 0.0f;
    // One before the first group, because ProgressAnimation advances before it lights: the first
    // step shows group 0.
    _currentRenderersIndex = -1;
    // Only ever switched on: a later call with false, such as the one from NeonSignFlat, does not
    // take a sign out of set mode.
    if (isInNeonSet) _isInNeonSet = true;
}

void NeonSignFlatAnimationController::OnUpdate() {
    if (!_isAnimating) return;
    _timer += engine::Time::DeltaTime();
    if (_timer >= delayTime) {
        // Subtracting rather than zeroing carries the overshoot on: with delayTime 0.5, a timer at
        // 0.52 continues from 0.02. At most one step is taken per frame, however long the frame
        // was.
        _timer -= delayTime;
        ProgressAnimation();
    }
}

void NeonSignFlatAnimationController::ProgressAnimation() {
    // Also guards the modulo below, which would otherwise divide by zero.
    if (renderersQueue.empty()) return;
    // With 3 groups the index runs 0, 1, 2 and back to 0.
    _currentRenderersIndex = (_currentRenderersIndex + 1) % static_cast<int>(renderersQueue.size());
    const float background = _isInNeonSet ? 1.0f : 0.0f;
    // Darkening has to come before lighting: the current group is part of this list too, and in
    // the reverse order it would end up dark.
    for (const engine::Ref<engine::Renderer>& renderer : _controlledRenderers) {
        if (!renderer) continue;
        if (engine::Material* material = renderer->GetMaterial(0)) {
            material->SetFloat("_OverallPower", 0.0f);
            // Outside a neon set, unlit parts keep a mix of 0.8; in a set they get 0 and
            // _UseBGColor is 1 instead.
            material->SetFloat("_EditModeMix", _isInNeonSet ? 0.0f : 0.8f);
            material->SetFloat("_Value", -1.0f);
            material->SetFloat("_UseBGColor", background);
        }
    }
    for (const engine::Ref<engine::Renderer>& renderer :
         renderersQueue[_currentRenderersIndex].renderersSet) {
        if (!renderer) continue;
        if (engine::Material* material = renderer->GetMaterial(0)) {
            material->SetFloat("_OverallPower", 1.0f);
            material->SetFloat("_EditModeMix", 0.0f);
            material->SetFloat("_Value", -0.15f);
            material->SetFloat("_UseBGColor", background);
        }
    }
}

// Statics in one file are initialised from top to bottom, so this record type is registered before
// the component whose renderersQueue field holds it.
static const auto setRegistration = engine::RegisterRecord<AnimatedRenderersSet>("AnimatedRenderersSet")
                                        .Field("renderersSet", &AnimatedRenderersSet::renderersSet);

const bool NeonSignFlatAnimationController::_registered = [] {
    engine::RegisterComponent<NeonSignFlatAnimationController>("NeonSignFlatAnimationController")
        .Field("delayTime", &NeonSignFlatAnimationController::delayTime)
        .Field("fadeAmount", &NeonSignFlatAnimationController::fadeAmount)
        .Field("renderersQueue", &NeonSignFlatAnimationController::renderersQueue);
    return true;
}();

}  // namespace game
