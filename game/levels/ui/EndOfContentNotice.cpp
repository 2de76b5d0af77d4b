/*
 * Adjusts the stage result when a stage is won, according to whether it closes a round of the
 * stage list. OnStageFinished takes the list length from the stages controller, asks IsLastStage,
 * and sets badge, notice and button text from that one answer.
 */
#include "game/levels/ui/EndOfContentNotice.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Label.h"
#include "game/core/LocalText.h"
#include "game/core/events/StagesControllerEvents.h"
#include "game/levels/StagesController.h"

namespace game {

void EndOfContentNotice::OnCreate() {
    StagesControllerEvents::StageFinished.Add(this, &EndOfContentNotice::OnStageFinished);
    if (notice) notice->SetActive(false);
}

bool EndOfContentNotice::IsLastStage(int stageId, std::size_t count) {
    // With 10 stages, ids 9 and 19 are last and 10 is not. The count test comes first, as it
    // guards the remainder against division by zero.
    return count > 0 && stageId >= 0 && (static_cast<std::size_t>(stageId) + 1) % count == 0;
}

void EndOfContentNotice::OnStageFinished(int stageId, bool success) {
    if (!success) return;
    // Stays 0 when no controller has a list, so no stage counts as last.
    std::size_t count = 0;
    for (const StagesController* stages : GetWorld().FindAll<StagesController>())
        if (stages->GetStages()) count = stages->GetStages()->size();
    const bool last = IsLastStage(stageId, count);
    // Both outcomes are written each time, so a win after the last stage undoes the earlier
    // change.
    if (nextStageBadge) nextStageBadge->SetActive(!last);
    if (notice) notice->SetActive(last);
    if (engine::Label* label =
            continueButton ? continueButton->GetComponentInChildren<engine::Label>() : nullptr)
        ShowText(*label, last ? "endgame.again" : "common.continue", last ? "PLAY AGAIN" : "CONTINUE");
}

const bool EndOfContentNotice::_registered = [] {
    engine::RegisterComponent<EndOfContentNotice>("EndOfContentNotice")
        .Field("nextStageBadge", &EndOfContentNotice::nextStageBadge)
        .Field("notice", &EndOfContentNotice::notice)
        .Field("continueButton", &EndOfContentNotice::continueButton);
    return true;
}();

}  // namespace game
