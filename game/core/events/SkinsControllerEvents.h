#pragma once
// The events of SkinsController, held apart from it so that other features can listen without
// including it. SkinsController derives from this struct, so SkinsController::<event> names the same event.
#include "engine/core/Event.h"

namespace game {

enum class SkinType;
class SkinConfig;

struct SkinsControllerEvents {
    // The next purchase's price after a refresh of that kind; 0 when nothing is left to buy.
    static inline engine::Event<int, SkinType> SkinCostChanged;
    // At the start of a purchase: the gold is taken.
    static inline engine::Event<int, SkinType> RequestPayment;
    static inline engine::Event<int, SkinConfig*> SkinUnlocked;
    static inline engine::Event<int, SkinConfig*> SkinChanged;
    // Views filter on the config's type; the config is null when the selection names no skin.
    static inline engine::Event<int, SkinConfig*> RequestSkinApply;
};

}  // namespace game
