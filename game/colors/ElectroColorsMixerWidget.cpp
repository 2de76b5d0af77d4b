/*
 * Tints the pictures of the mixing hint once, at creation, then sets the alpha of the object's
 * CanvasGroup each time a stage starts. OnCreate finds the group before it subscribes to
 * StageStarted, so the handler can count on that search having been made. The palette is injected
 * and read only when a stage starts.
 */
#include "game/colors/ElectroColorsMixerWidget.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/config/ElectroColorsConfig.h"
#include "game/core/events/StagesControllerEvents.h"

namespace game {

void ElectroColorsMixerWidget::OnCreate() {
    _canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup)
        engine::Log::Error("ElectroColorsMixerWidget on " + GetGameObject().Path() +
                           " has no CanvasGroup on its object; it cannot be hidden");
    // A pair with an unset picture or colour is skipped and costs only its own tint.
    for (const MixerImageToColorPair& pair : colorImagePairs)
        if (pair.targetImage && pair.sourceColor)
            pair.targetImage->color = pair.sourceColor->userInterfaceWidgetColor;
    StagesControllerEvents::StageStarted.Add(this, &ElectroColorsMixerWidget::OnStageStarted);
}

void ElectroColorsMixerWidget::OnStageStarted(int stageId) {
    // With a level of 4, ids 0 to 2 give alpha 0 and ids from 3 on give 1.
    if (!_canvasGroup || !_config) return;
    // The level counts stages from 1, stage ids from 0.
    _canvasGroup->alpha = stageId < _config->mixerWidgetAppearLevel - 1 ? 0.0f : 1.0f;
}

const bool ElectroColorsMixerWidget::_registered = [] {
    engine::RegisterRecord<MixerImageToColorPair>("MixerImageToColorPair")
        .Field("targetImage", &MixerImageToColorPair::targetImage)
        .Field("sourceColor", &MixerImageToColorPair::sourceColor);
    engine::RegisterComponent<ElectroColorsMixerWidget>("ElectroColorsMixerWidget")
        .Field("colorImagePairs", &ElectroColorsMixerWidget::colorImagePairs)
        .Inject(&ElectroColorsMixerWidget::_config, "_config");
    return true;
}();

}  // namespace game
