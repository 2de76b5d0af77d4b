#pragma once
// The events of NeonSetsController, held apart from it so that other features can listen without
// including it. NeonSetsController derives from this struct, so NeonSetsController::<event> names the same
// event.
#include <map>
#include <string>

#include "engine/core/Event.h"

namespace game {

class NeonSetConfig;
class NeonSetView;

struct NeonSetsControllerEvents {
    using UnlockedNeons = std::map<std::string, bool>;
    static inline engine::Event<NeonSetConfig*> RequestNeonSetDisplayStart;
    static inline engine::Event<> RequestNeonSetDisplayEnd;
    static inline engine::Event<const std::string&> NeonUnlocked;
    // The collection itself, passed by reference.
    static inline engine::Event<UnlockedNeons&> UnlockedNeonsChanged;
    static inline engine::Event<NeonSetConfig*> NeonSetClaimed;
    static inline engine::Event<NeonSetView*> NeonSetSpawned;
};

}  // namespace game
