/*
 * Switches the image on its own object according to the reported stage progress. Until the first
 * report the image stays as it was set up.
 */
#include "game/levels/ui/NextStageLabelBackground.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/events/StagesControllerEvents.h"

namespace game {

void NextStageLabelBackground::OnCreate() {
    _image = GetGameObject().GetComponent<engine::Image>();
    if (!_image)
        engine::Log::Error("NextStageLabelBackground " + GetGameObject().Path() + ": no Image on its object");
    StagesControllerEvents::StageProgressChanged.Add(this, &NextStageLabelBackground::OnStageProgressChanged);
}

void NextStageLabelBackground::OnStageProgressChanged(float progress) {
    // Progress 0.5 hides it and 1.0 shows it; a later report below 1 hides it again. Only the
    // image is disabled, not the object.
    if (engine::Image* image = _image.Get()) image->SetEnabled(progress >= 1.0f);
}

const bool NextStageLabelBackground::_registered = [] {
    engine::RegisterComponent<NextStageLabelBackground>("NextStageLabelBackground");
    return true;
}();

}  // namespace game
