/*
 * Collects the signs beneath its object once, in OnCreate, and lights them together on request.
 * DisplayNeons initialises the signs before the first one is lit; LightUpNeons then turns them on
 * and starts their animations. NeonSetsController calls DisplayNeons right after it creates the
 * display.
 */
#include "game/neon/sets/NeonSetView.h"

#include "engine/content/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/neon/NeonAnimationController.h"
#include "game/neon/NeonSignFlatAnimationController.h"
#include "game/neon/NeonView.h"

namespace game {

void NeonSetView::OnCreate() {
    const std::vector<NeonView*> neons = GetGameObject().GetComponentsInChildren<NeonView>(true);
    _neonsOnDisplay.assign(neons.begin(), neons.end());
    if (_neonsOnDisplay.empty())
        engine::Log::Error("NeonSetView " + GetGameObject().Path() + ": no neon sign beneath it");
}

void NeonSetView::DisplayNeons(bool) {
    for (const engine::Ref<NeonView>& neon : _neonsOnDisplay)
        if (neon) neon->Initialize(nullptr);
    LightUpNeons();
}

void NeonSetView::LightUpNeons() {
    for (const engine::Ref<NeonView>& ref : _neonsOnDisplay) {
        NeonView* neon = ref.Get();
        if (!neon) continue;
        neon->LightUp();
        const engine::GameObject& object = neon->GetGameObject();
        // The main animation is expected, so its absence is logged, but the sign stays lit and the
        // loop goes on.
        if (auto* animation = object.GetComponentInChildren<NeonAnimationController>(true))
            animation->PlayNeonAnimation();
        else
            engine::Log::Error("NeonSetView " + GetGameObject().Path() + ": sign " + object.Path() +
                               " has no NeonAnimationController");
        // This second animation is optional: a sign without it is passed over silently.
        if (auto* flat = object.GetComponentInChildren<NeonSignFlatAnimationController>(true))
            flat->StartAnimation(true);
    }
}

const bool NeonSetView::_registered = [] {
    engine::RegisterComponent<NeonSetView>("NeonSetView");
    return true;
}();

}  // namespace game
