#pragma once
// The events of DebugControlPanel, held apart from it so that other features can listen without
// including it. DebugControlPanel derives from this struct, so DebugControlPanel::<event> names the same
// event.
#include <string>

#include "engine/core/Event.h"

namespace game {

struct DebugControlPanelEvents {
    static inline engine::Event<> RequestDebugGold;
    static inline engine::Event<> RequestHideUI;
    static inline engine::Event<> RequestShowUI;
    static inline engine::Event<> RequestNeonSets;
    // The forced A/B group's name; empty when the override was cleared.
    static inline engine::Event<std::string> ABTestGroupOverriden;
};

}  // namespace game
