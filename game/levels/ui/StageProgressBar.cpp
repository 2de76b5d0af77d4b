/*
 * Sets the width of its own rectangle from the stage progress. StageProgressChanged only stores
 * the goal, and OnUpdate moves the width part of the way there each frame.
 */
#include "game/levels/ui/StageProgressBar.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/events/StagesControllerEvents.h"

namespace game {

namespace {
float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

void StageProgressBar::OnCreate() {
    _targetImage = GetGameObject().GetComponent<engine::RectTransform>();
    if (!_targetImage)
        engine::Log::Error("StageProgressBar " + GetGameObject().Path() + ": no RectTransform on its object");
    // Kept for the object's whole life: the bar must follow the stage even while its window is closed.
    StagesControllerEvents::StageProgressChanged.Add(this, &StageProgressBar::OnStageProgressChanged);
}

void StageProgressBar::OnStageProgressChanged(float progress) {
    _targetFill = progress;
    // Goes to 0 and not to `minWidth`; OnUpdate then eases the bar up to `minWidth`.
    if (progress == 0.0f)
        if (engine::RectTransform* rect = _targetImage.Get()) rect->SetWidth(0.0f);
}

void StageProgressBar::OnUpdate() {
    engine::RectTransform* rect = _targetImage.Get();
    if (!rect) return;
    const float target = Lerp(minWidth, maxWidth, _targetFill);
    // With a width of 100, a target of 300 and a frame of 0.02 s, the share is 0.02 * 5 = 0.1 and
    // the width becomes 120. Frames of 0.2 s or longer land on the target, as Lerp clamps the
    // share to 1 and so cannot overshoot.
    rect->SetWidth(Lerp(rect->Size().x, target, engine::Time::DeltaTime() * _lerpSpeed));
}

const bool StageProgressBar::_registered = [] {
    engine::RegisterComponent<StageProgressBar>("StageProgressBar")
        .Field("minWidth", &StageProgressBar::minWidth)
        .Field("maxWidth", &StageProgressBar::maxWidth);
    return true;
}();

}  // namespace game
