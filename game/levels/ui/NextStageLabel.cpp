/*
 * Writes the number of the following stage into the label on the same object each time a stage
 * starts. It works from the index alone and knows nothing of the list's length, so the number
 * keeps growing when the list repeats.
 */
#include "game/levels/ui/NextStageLabel.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/LocalText.h"
#include "game/core/events/StagesControllerEvents.h"

namespace game {

void NextStageLabel::OnCreate() {
    _label = GetGameObject().GetComponent<engine::Label>();
    if (!_label) engine::Log::Error("NextStageLabel " + GetGameObject().Path() + ": no Label on its object");
    // Kept for the object's whole life, so the label is right before its window first opens.
    StagesControllerEvents::StageStarted.Add(this, &NextStageLabel::OnStageStarted);
}

void NextStageLabel::OnStageStarted(int stageIndex) {
    engine::Label* label = _label.Get();
    if (!label) return;
    // One is added to count from 1 and one more for the next stage: while index 2 is played as
    // stage 3, this reads "4". The wider type keeps the sum from overflowing.
    const std::string number = std::to_string(static_cast<long long>(stageIndex) + 2);
    if (addPrefix)
        ShowText(*label, "stage.next", std::string(kPrefix) + number, {number});
    else
        ShowLiteral(*label, number);
}

const bool NextStageLabel::_registered = [] {
    engine::RegisterComponent<NextStageLabel>("NextStageLabel")
        .Field("addPrefix", &NextStageLabel::addPrefix);
    return true;
}();

}  // namespace game
