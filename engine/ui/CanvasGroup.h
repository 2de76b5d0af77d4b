#pragma once
// An interface group: the opacity, interactivity and touch catching of everything at and below its
// object. Effective values combine every enabled group on the object and above it: opacities multiply,
// the switches must all be on.
//
// Shown and hidden always set the three together: shown = opacity 1, interactable, catches touches;
// hidden = opacity 0, not interactable, lets touches through.
#include "engine/scene/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    void SetShown(bool shown) {
        alpha = shown ? 1.0f : 0.0f;
        interactable = shown;
        blocksRaycasts = shown;
    }

    static float EffectiveAlpha(const GameObject& object);
    static bool EffectiveInteractable(const GameObject& object);
    static bool EffectiveBlocksRaycasts(const GameObject& object);
};

}  // namespace engine
