/*
 * Combines the settings of the groups that apply to an object. The three queries share one walk up
 * the transform parents and differ only in how they fold each group in. With no enabled group on
 * the way, they return full opacity and true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
template <class F>
void ForEachGroupAbove(const GameObject& object, F&& visit) {
    // Starts at the object itself, so its own groups count too. A disabled group is skipped
    // without cutting off those above it.
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        for (CanvasGroup* group : t->GetGameObject().GetComponents<CanvasGroup>())
            if (group->Enabled()) visit(*group);
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // Clamping before multiplying keeps one group from undoing another: 0.5 under 2.0 stays 0.5.
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { alpha *= std::clamp(g.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const GameObject& object) {
    bool on = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { on = on && g.interactable; });
    return on;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const GameObject& object) {
    bool on = true;
    ForEachGroupAbove(object, [&](const CanvasGroup& g) { on = on && g.blocksRaycasts; });
    return on;
}

static const auto registration = RegisterComponent<CanvasGroup>("CanvasGroup")
                                     .Field("alpha", &CanvasGroup::alpha)
                                     .Field("interactable", &CanvasGroup::interactable)
                                     .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);

}  // namespace engine
