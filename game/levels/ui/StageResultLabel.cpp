/*
 * Rewrites the label on its own object whenever StageFinished is raised, choosing the text by the
 * success flag. A missing label is logged once at creation and then ignored.
 */
#include "game/levels/ui/StageResultLabel.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/LocalText.h"
#include "game/core/events/StagesControllerEvents.h"

namespace game {

void StageResultLabel::OnCreate() {
    _label = GetGameObject().GetComponent<engine::Label>();
    if (!_label)
        engine::Log::Error("StageResultLabel " + GetGameObject().Path() + ": no Label on its object");
    StagesControllerEvents::StageFinished.Add(this, &StageResultLabel::OnStageFinished);
}

void StageResultLabel::OnStageFinished(int, bool success) {
    // The text key and the built-in wording are chosen by two separate tests of the same flag, so
    // change them as a pair.
    if (engine::Label* label = _label.Get())
        ShowText(*label, success ? "stage.complete" : "stage.failure", success ? kSuccessText : kFailureText);
}

const bool StageResultLabel::_registered = [] {
    engine::RegisterComponent<StageResultLabel>("StageResultLabel");
    return true;
}();

}  // namespace game
