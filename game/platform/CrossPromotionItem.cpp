/*
 * Shows or hides the item through its interface group, or through the object itself when it has
 * none.
 */
#include "game/platform/CrossPromotionItem.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

void CrossPromotionItem::SetVisible(bool visible) {
    // Records the last request, which is what IsVisible answers.
    _visible = visible;
    if (auto* group = GetGameObject().GetComponent<engine::CanvasGroup>())
        group->SetShown(visible);
    else
        GetGameObject().SetActive(visible);
}

static const auto registration = engine::RegisterComponent<CrossPromotionItem>("CrossPromotionItem");

}  // namespace game
