/*
 * Sets the opacity of the CanvasGroup on its own object from the success flag of each
 * StageFinished event.
 */
#include "game/economy/ui/GoldRewardContainer.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/events/StagesControllerEvents.h"

namespace game {

void GoldRewardContainer::OnCreate() {
    _canvasGroup = GetGameObject().GetComponent<engine::CanvasGroup>();
    StagesControllerEvents::StageFinished.Add(this, &GoldRewardContainer::OnStageFinished);
}

void GoldRewardContainer::OnStageFinished(int, bool success) {
    // Nothing sets the opacity at creation, so the group keeps its own value until the first stage
    // finishes.
    if (engine::CanvasGroup* group = _canvasGroup.Get()) group->alpha = success ? 1.0f : 0.0f;
}

const bool GoldRewardContainer::_registered = [] {
    engine::RegisterComponent<GoldRewardContainer>("GoldRewardContainer");
    return true;
}();

}  // namespace game
