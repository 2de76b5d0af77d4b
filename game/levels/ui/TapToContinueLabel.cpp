/*
 * Sets the hint label on its own object each time StageFinished is raised. A missing label is
 * logged at creation, and later events then do nothing.
 */
#include "game/levels/ui/TapToContinueLabel.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Label.h"
#include "game/core/LocalText.h"
#include "game/core/events/StagesControllerEvents.h"

namespace game {

void TapToContinueLabel::OnCreate() {
    _label = GetGameObject().GetComponent<engine::Label>();
    if (!_label)
        engine::Log::Error("TapToContinueLabel " + GetGameObject().Path() + ": no Label on its object");
    StagesControllerEvents::StageFinished.Add(this, &TapToContinueLabel::OnStageFinished);
}

void TapToContinueLabel::OnStageFinished(int, bool success) {
    engine::Label* label = _label.Get();
    if (!label) return;
    // A win has to write to the label as well: the prompt from an earlier loss would otherwise
    // stay under the new result.
    if (success)
        ShowLiteral(*label, "");
    else
        ShowText(*label, "stage.restart", kFailureText);
}

const bool TapToContinueLabel::_registered = [] {
    engine::RegisterComponent<TapToContinueLabel>("TapToContinueLabel");
    return true;
}();

}  // namespace game
