/*
 * Flashes an image in one colour when a segment is solved and in another when a stage fails. The
 * event handlers only set the colour and the timer; OnUpdate does the drawing and fades the image
 * out.
 */
#include "game/feedback/ui/ScreenFlash.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/events/SegmentsControllerEvents.h"
#include "game/core/events/StagesControllerEvents.h"

namespace game {

void ScreenFlash::OnCreate() {
    _image = GetGameObject().GetComponent<engine::Image>();
    if (!_image) engine::Log::Error("ScreenFlash " + GetGameObject().Path() + ": no Image on its object");
    if (engine::Image* image = _image.Get()) {
        // Keeps the image from catching taps meant for what lies beneath it.
        image->raycastTarget = false;
        image->color.a = 0.0f;
    }
    SegmentsControllerEvents::SegmentFinished.Add(this, &ScreenFlash::OnSegmentFinished);
    StagesControllerEvents::StageFinished.Add(this, &ScreenFlash::OnStageFinished);
}

// A new flash replaces a running one and starts from the full duration.
void ScreenFlash::Flash(const engine::Color& color) {
    _color = color;
    _timer = duration;
}

void ScreenFlash::OnSegmentFinished(SegmentView*, int) {
    Flash(solvedColor);
}

void ScreenFlash::OnStageFinished(int, bool success) {
    if (!success) Flash(failedColor);
}

void ScreenFlash::OnUpdate() {
    engine::Image* image = _image.Get();
    if (!image) return;
    if (_timer <= 0.0f) {
        image->color.a = 0.0f;
        return;
    }
    _timer -= engine::Time::DeltaTime();
    // The last step can take the timer below zero, and the clamp turns that into fully
    // transparent. The test also avoids dividing by a zero duration.
    const float left = duration > 0.0f ? std::clamp(_timer / duration, 0.0f, 1.0f) : 0.0f;
    // Squaring makes the fade quick at first and gentle at the end: at half the duration `left` is
    // 0.5 and the alpha is a quarter of the colour's own.
    image->color = {_color.r, _color.g, _color.b, _color.a * left * left};
}

const bool ScreenFlash::_registered = [] {
    engine::RegisterComponent<ScreenFlash>("ScreenFlash")
        .Field("solvedColor", &ScreenFlash::solvedColor)
        .Field("failedColor", &ScreenFlash::failedColor)
        .Field("duration", &ScreenFlash::duration);
    return true;
}();

}  // namespace game
