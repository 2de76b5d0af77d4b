#pragma once
// The events of SettingsWindow, held apart from it so that other features can listen without
// including it. SettingsWindow derives from this struct, so SettingsWindow::<event> names the same event.
#include "engine/core/Event.h"

namespace game {

struct SettingsWindowEvents {
    static inline engine::Event<bool> RequestInputBlock;
};

}  // namespace game
