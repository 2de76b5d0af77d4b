/*
 * Writes the stage number into the label on the same object whenever a stage spawn is requested.
 * The number is therefore already right before the stage starts.
 */
#include "game/levels/ui/CurrentStageLabel.h"

#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/LocalText.h"
#include "game/core/events/StagesControllerEvents.h"

namespace game {

void CurrentStageLabel::OnCreate() {
    _label = GetGameObject().GetComponent<engine::Label>();
    if (!_label)
        engine::Log::Error("CurrentStageLabel " + GetGameObject().Path() + ": no Label on its object");
    StagesControllerEvents::RequestStageSpawn.Add(this, &CurrentStageLabel::OnStageSpawnRequested);
}

void CurrentStageLabel::OnStageSpawnRequested(int stageIndex, StageConfig*) {
    engine::Label* label = _label.Get();
    if (!label) return;
    // Index 2 reads "3". Widening before adding keeps the largest int from overflowing.
    const std::string number = std::to_string(static_cast<long long>(stageIndex) + 1);
    // The prefixed form goes through a text key, with the number also passed as an argument; the
    // bare number needs no key and is shown literally.
    if (addPrefix)
        ShowText(*label, "stage.current", std::string(kPrefix) + number, {number});
    else
        ShowLiteral(*label, number);
}

const bool CurrentStageLabel::_registered = [] {
    engine::RegisterComponent<CurrentStageLabel>("CurrentStageLabel")
        .Field("addPrefix", &CurrentStageLabel::addPrefix);
    return true;
}();

}  // namespace game
